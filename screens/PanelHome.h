#pragma once
// The menu scene's main menu. Until the home screens exist it is a stand-in that says so and offers
// buttons opening the shared screens as samples: the message popup in each layout, the not-enough
// popup, the mode and stage dialogs, and the reward-advert panel.
#include "core/screens/SimpleMenuBase.h"
#include "engine/ui/Button.h"

class PanelHome : public SimpleMenuBase<PanelHome> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Shows the live-event buttons that the current events call for; there are none yet.
  void ReloadEvent() {}

  engine::Handle<engine::Button> noticeButton;
  engine::Handle<engine::Button> rewardButton;
  engine::Handle<engine::Button> yesNoButton;
  engine::Handle<engine::Button> infoButton;
  engine::Handle<engine::Button> notEnoughButton;
  engine::Handle<engine::Button> modesButton;
  engine::Handle<engine::Button> stageButton;
  engine::Handle<engine::Button> offerButton;
};
