#pragma once
// The reward-advert panel: a reward list with a continue button and, when a rewarded advert can be
// shown, a button to watch one for a multiplied reward. The caller gives the actions of both buttons.
#include <functional>
#include <vector>

#include "core/screens/Panel.h"
#include "data/BaseItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/common/BasicItemUI.h"

class PopupRewardAds : public Panel {
 public:
  using Action = std::function<void()>;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  using Panel::SetData;
  // Keeps the values, sorts the panel above every open screen and redraws.
  void SetData(int xReward, std::vector<BaseItem> items, Action onContinue, Action onWatch);
  // The watch label reads "X<multiplier>" (hidden for 1); one item view per item; the watch button
  // only while a rewarded advert is ready and the multiplier is not 0.
  void Refresh();

  int XReward() const { return xReward_; }

  engine::Handle<engine::Button> continueButton;
  engine::Handle<engine::Button> watchButton;
  engine::Handle<engine::Text> watchLabel;
  std::vector<engine::Handle<BasicItemUI>> itemViews;

 private:
  int xReward_ = 1;
  std::vector<BaseItem> items_;
  Action onContinue_;
  Action onWatch_;
};
