#pragma once
// The settings dialog of the home screen: volumes (MusicSetting), the three graphics levels, the
// version line, and the language, share, cloud backup and restore and gift-code buttons. Every setting
// lives in the save record; a graphics change reloads the menu scene at the new render size.
#include <string>
#include <vector>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/settings/GraphicSettingItemUI.h"
#include "screens/settings/PanelGiftCode.h"

class PopupSetting : public SimplePopUpBase<PopupSetting> {
 public:
  static constexpr float kLoadingSeconds = 0.15f;
  static constexpr double kShareRewardDelay = 1.0;  // seconds after Yes before the thank-you notice

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  void UpdateUI();
  // "v{version}-b{build}-{edition}" in lower case.
  static std::string VersionText();

  void OnClickGraphicQuantityBtn(int quantity);
  void OnClickLanguageBtn();
  void OnClickShareBtn();
  void GiveFirstRewardIfNeeded();
  void OnClickBackupBtn();
  void OnClickRestoreBtn();
  void OnClickGiftCodeBtn();

  std::vector<engine::Handle<GraphicSettingItemUI>> graphics;  // entry i is level i
  engine::Handle<engine::Text> versionLb;
  engine::Handle<PanelGiftCode> panelGiftCode;
  engine::Handle<engine::Button> buttonLanguage, buttonShare, buttonBackup, buttonRestore, buttonGiftCode;

 private:
  engine::Routine ApplyGraphicsNextFrame(int quantity);
  static void ShareGame();
  static void ShowSpinner(bool shown);
};
