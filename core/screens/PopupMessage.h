#pragma once
// The one dialog through which the game tells the player something, asks yes or no, or lists rewards.
// Listed by the Setup manager, always drawn at order 201. Shown with a PopupMessageData as payload;
// each payload replaces the layout, texts and button actions (a second message while one is shown
// drops the first one's actions). While it is shown the home menu and the battle's touch commands
// are switched off.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/screens/PopupMessageData.h"
#include "core/screens/SimplePopUpBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/common/BasicItemUI.h"

class PopupMessage : public SimplePopUpBase<PopupMessage> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void HandleOnBackKey() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void SetData(const std::any& data) override;

  // The layouts.
  void Open(const std::string& title, const std::string& message, const std::string& buttonCap,
            std::function<void()> onClose);
  void OpenReward(const std::string& title, const std::string& message, const std::vector<BaseItem>& items,
                  const std::string& buttonCap, std::function<void()> onClose);
  void OpenYesNo(const std::string& title, const std::string& message, const std::string& buttonYesCap,
                 std::function<void()> onClickYes, const std::string& buttonNoCap, std::function<void()> onClickNo);
  void OpenInfo(const std::string& title, const std::string& message, std::function<void()> onClose);

  // "<b>title</b>", or "<b>title</b>\nmessage".
  static std::string FormatText(const std::string& title, const std::string& message);
  const PopupMessageData* Data() const { return hasData_ ? &popupMessageData : nullptr; }

  engine::Handle<engine::Button> m_buttonClose;  // the close cross of Info
  engine::Handle<engine::Button> singleButton;   // Notice and Reward; its caption is its first child text
  std::vector<engine::Handle<engine::Button>> multiButtons;  // yes at 0, no at 1
  engine::Handle<engine::Text> textMsg;
  std::vector<engine::Handle<BasicItemUI>> itemsUI;
  engine::Handle<engine::Text> giftsLb;
  engine::Handle<engine::GameObject> giftsGo;  // optional; the reward block

 private:
  struct Layout {
    bool cross, text, gifts, single, multi;
  };
  void Apply(const Layout& layout);
  void ClearButtonActions();
  // The home menu and the troop commands follow the popup: off while it is shown.
  void SetUnderneathEnabled(bool enabled);
  static void SetCaption(engine::Button* button, const std::string& caption);

  PopupMessageData popupMessageData;
  bool hasData_ = false;
};
