/*
 * Wires the menu's buttons to sample screens once, when the menu is created. The message samples
 * go through ShowMessage to the Setup menu manager, the mode and stage dialogs to the Menu
 * manager, and the other two popups through PanelController. The click handlers capture nothing,
 * so they keep no pointer to this panel, and they look their target up at click time.
 */
#include "screens/PanelHome.h"

#include <vector>

#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/BaseItem.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/PopupRewardAds.h"

ENGINE_REGISTER_COMPONENT(PanelHome, "PanelHome");

namespace {

// Does nothing when there is no Setup manager at the moment of the click.
void ShowMessage(PopupMessageData data) {
  if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
    setup->ShowPanel(PanelType::PopupMessage, data);
}

std::vector<BaseItem> SampleRewards() { return {BaseItem(100, ItemType::Coin), BaseItem(50, ItemType::Exp)}; }

// An unassigned button is passed over, so a scene lacking one still gets the others wired.
void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

}  // namespace

void PanelHome::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("noticeButton", noticeButton);
  v("rewardButton", rewardButton);
  v("yesNoButton", yesNoButton);
  v("infoButton", infoButton);
  v("notEnoughButton", notEnoughButton);
  v("modesButton", modesButton);
  v("stageButton", stageButton);
  v("offerButton", offerButton);
}

void PanelHome::OnCreated() {
  SimpleMenuBase::OnCreated();
  OnClick(noticeButton, [] {
    ShowMessage(PopupMessageData(PopupMessageType::Notice, "Notice", "A sample notice with one button."));
  });
  OnClick(rewardButton, [] {
    PopupMessageData data(PopupMessageType::Reward, "Sample rewards");
    // The constructor used here takes the type and title; the items are set before the popup
    // receives the data.
    data.items = SampleRewards();
    ShowMessage(std::move(data));
  });
  OnClick(yesNoButton, [] {
    ShowMessage(PopupMessageData(PopupMessageType::YesNo, "Question", "A sample question with two answers."));
  });
  OnClick(infoButton, [] {
    ShowMessage(PopupMessageData(PopupMessageType::Info, "Info", "A sample text with a close cross."));
  });
  OnClick(notEnoughButton, [] {
    if (PanelController* controller = PanelController::Instance())
      controller->OpenPopupNotEnought({BaseItem(100, ItemType::Coin)});
  });
  OnClick(modesButton, [] {
    if (MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu)) menu->ShowPanel(PanelType::ModeSelection);
  });
  OnClick(stageButton, [] {
    if (MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu)) menu->ShowPanel(PanelType::StageMap, 1);
  });
  OnClick(offerButton, [] {
    PanelController* controller = PanelController::Instance();
    // The panel comes from the controller, so it is null when either is absent and the click then
    // does nothing.
    PopupRewardAds* offer = controller ? controller->PopupRewardAds() : nullptr;
    if (!offer) return;
    // The sample keeps the offer open, so a message can stand above it; its cross closes it.
    offer->SetData(2, SampleRewards(), [] {
      ShowMessage(PopupMessageData(PopupMessageType::Notice, "Offer", "You chose to continue."));
    }, {});
    // Opened after SetData, so the panel has its rewards and continue action by the time it opens.
    offer->Open();
  });
}
