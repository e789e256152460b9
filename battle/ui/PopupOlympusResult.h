#pragma once
// The result of an Olympus battle: the coins picked up (paid when the dialog is given them, taken off
// the stage's cap for today) and a rewarded ad that pays them again XReward times.
#include <any>

#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct PopupOlympusResultData {
  int CoinCount = 0;
};

class PopupOlympusResult : public SimplePopUpBase<PopupOlympusResult> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  // Takes a PopupOlympusResultData; ignored while the dialog is not active.
  void SetData(const std::any& data) override;

  // The remote "campaign_olympus_ads_multiplier" (0 while the configuration is not ready).
  static int XReward();
  void OnContinue();
  void OnWatchAds();

  int CoinCount = 0;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textCoin;
  engine::Handle<engine::Text> textxReward;
  engine::Handle<engine::Button> buttonContinue;
  engine::Handle<engine::Button> buttonAds;
};
