/*
 * Tracks the open back-key panels, shows shared messages and runs the loading overlays and
 * tournament refreshes. Panels post PanelOpen and PanelClose; the handlers here turn these into
 * panelStack, whose last entry decides which panel may answer the back key. Messages go to the
 * Setup menu manager as a PopupMessage, with their button actions stored in the data. The delayed
 * refreshes keep their coroutines in slots of TournamentManager, where a new request replaces a
 * waiting one.
 */
#include "core/screens/PanelController.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/SceneNameConstants.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/Panel.h"
#include "core/screens/PanelLoading.h"
#include "core/screens/PanelProcessing.h"
#include "core/screens/PopupMessageData.h"
#include "core/screens/UICoroutineManager.h"
#include "data/DataUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "liveops/ChooseQuestMgr.h"
#include "liveops/PopupPromo.h"
#include "screens/PopupRewardAds.h"
#include "tournament/PanelTournament.h"
#include "tournament/TournamentManager.h"

ENGINE_REGISTER_COMPONENT(PanelController, "PanelController");

namespace {

void ShowMessage(const PopupMessageData& data) {
  // Without a Setup manager the message is dropped silently.
  if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
    setup->ShowPanel(PanelType::PopupMessage, data);
}

}  // namespace

void PanelController::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("panelLoading", panelLoading);
  v("miniLoading", miniLoading);
  v("panelProcessing", panelProcessing);
  v("popupPromo", popupPromo);
  v("popupChooseItem", popupChooseItem);
  v("popupRewardAds", popupRewardAds);
  v("panelTournament", panelTournament);
  v("battleMapSelected", battleMapSelected);
  v("sumCompleteGameLose", sumCompleteGameLose);
  v("appIdentifier", appIdentifier);
  v("panelStack", panelStack);
}

void PanelController::Start() {
  // The stack starts empty and fills from the PanelOpen events that arrive after the registration
  // below. subscribed_ keeps a repeated Start() from registering twice.
  panelStack.clear();
  if (subscribed_) return;
  EventDispatcher::Instance().RegisterListener(EventID::PanelOpen, this, &PanelController::OnPanelOpen);
  EventDispatcher::Instance().RegisterListener(EventID::PanelClose, this, &PanelController::OnPanelClose);
  subscribed_ = true;
}

void PanelController::OnDestroy() {
  if (!subscribed_) return;
  EventDispatcher::Instance().RemoveListener(EventID::PanelOpen, this, &PanelController::OnPanelOpen);
  EventDispatcher::Instance().RemoveListener(EventID::PanelClose, this, &PanelController::OnPanelClose);
  subscribed_ = false;
}

void PanelController::OnPanelOpen(engine::Component* sender, const std::any&) {
  // Entries whose panel has been destroyed are dropped first, so they do not linger in the opening
  // order.
  std::erase_if(panelStack, [](const engine::Handle<engine::Component>& h) { return !h; });
  // Other senders of PanelOpen fail this cast and never enter the stack.
  auto* panel = dynamic_cast<Panel*>(sender);
  if (!panel || !panel->IsAlive()) return;
  const engine::Handle<engine::Component> handle(sender);
  // A panel already listed keeps its place; it is neither moved to the top nor listed twice.
  if (std::find(panelStack.begin(), panelStack.end(), handle) != panelStack.end()) return;
  if (panel->CanEscapeKeyClose()) panelStack.push_back(handle);
}

void PanelController::OnPanelClose(engine::Component* sender, const std::any&) {
  std::erase(panelStack, engine::Handle<engine::Component>(sender));
}

bool PanelController::IsPanelLastStack(const engine::Component* component) const {
  // An empty stack accepts any component. With A and then B listed, only B passes.
  return panelStack.empty() || panelStack.back().Get() == component;
}

std::vector<engine::Component*> PanelController::PanelStack() const {
  std::vector<engine::Component*> out;
  for (auto& h : panelStack)
    if (engine::Component* c = h.Get()) out.push_back(c);
  return out;
}

void PanelController::OpenLoading(float hideAfter, bool showMiniLoading) {
  // An earlier delayed hide must not take down this newer overlay.
  CancelInvoke(kHideLoadingTag);
  ::PanelLoading* loading = panelLoading.Get();
  if (!showMiniLoading) {
    if (engine::GameObject* mini = miniLoading.Get()) mini->SetActive(false);
    // The loading screen counts hideAfter down itself, so this path needs no Invoke().
    if (loading) loading->Open(hideAfter);
    return;
  }
  if (loading) loading->Close();
  if (engine::GameObject* mini = miniLoading.Get()) mini->SetActive(true);
  // With hideAfter 3 the indicator goes after three seconds; with 0 no timer is set and it stays
  // until HideLoading(). The tag lets a later OpenLoading() or HideLoading() cancel the wait.
  if (hideAfter > 0.0f) Invoke(kHideLoadingTag, [this] { HideLoading(); }, hideAfter);
}

void PanelController::HideLoading() {
  CancelInvoke(kHideLoadingTag);
  if (engine::GameObject* mini = miniLoading.Get()) mini->SetActive(false);
  if (::PanelLoading* loading = panelLoading.Get()) loading->Close();
}

void PanelController::OpenNotice(const std::string& message) {
  ShowMessage(PopupMessageData(PopupMessageType::Notice, GameLocalize::GetText("ui/notice"), message));
}

void PanelController::OpenPopupNotEnought(const std::vector<BaseItem>& listNotEnought) {
  if (listNotEnought.empty()) return;
  PopupMessageData data(PopupMessageType::YesNo);
  // Only the first entry picks the message: coins followed by experience shows the coin text
  // alone.
  switch (listNotEnought.front().ItemType()) {
    case ItemType::Coin:
      data.title = GameLocalize::GetText("NOT_ENOUGHT_COIN");
      data.message = GameLocalize::GetText("NOT_ENOUGHT_COIN_MSG");
      data.onClickYes = [] {
        if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup)) setup->ShowPanel(PanelType::Shop);
      };
      break;
    case ItemType::Exp:
      data.title = GameLocalize::GetText("NOT_ENOUGHT_EXP");
      data.message = GameLocalize::GetText("NOT_ENOUGHT_EXP_MSG");
      data.onClickYes = [] {
        // Checked at the click, not when the message opens: before tutorial 21 is complete, Yes
        // opens nothing.
        if (!DataUtility::RoammingData().IsCompleteTutorial(21)) return;
        if (MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu)) menu->ShowPanel(PanelType::MapView);
      };
      break;
    default:
      return;
  }
  ShowMessage(data);
}

void PanelController::SetTournamentActive(bool v) {
  GameSetup* setup = GameSetup::Instance();
  TournamentManager& tournament = TournamentManager::Instance();
  // The version test comes before the cheat test: version 12 against a required 13 gives the
  // update prompt, while 13 passes. Without a GameSetup it is skipped.
  if (setup && setup->GameVersion() < tournament.SeverConfig.requireVersionCode) {
    PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("ui/notice"),
                          GameLocalize::GetText("ui/update_version"));
    // The id is copied into the action, so the click needs nothing from this controller.
    data.onClickYes = [id = appIdentifier] {
      if (GameSetup* s = GameSetup::Instance()) s->OpenStore(id);
    };
    ShowMessage(data);
    return;
  }
  if (!tournament.YourData.IsCheat) {
    if (::PanelTournament* panel = panelTournament.Get()) panel->gameObject()->SetActive(v);
    return;
  }
  ShowMessage(PopupMessageData(PopupMessageType::Info, GameLocalize::GetText("ui/notice"),
                               GameLocalize::GetText("ui/cheast_game")));
}

void PanelController::CloseResetTournament() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->name() != SceneNameConstants::Menu) return;
  // The handle allows for the controller being gone by the time the message closes; the tournament
  // data is cleared either way.
  auto reset = [self = engine::Handle<PanelController>(this)] {
    if (PanelController* c = self.Get())
      if (::PanelTournament* panel = c->panelTournament.Get()) panel->gameObject()->SetActive(false);
    TournamentManager::Instance().ClearData();
  };
  PopupMessageData data(PopupMessageType::Notice, GameLocalize::GetText("ui/notice"),
                        GameLocalize::GetText("ui/reopen_tournament"));
  // Both ways out of the message get the same reset, so leaving by the back key does not skip it.
  data.onClose = reset;
  data.onBackKey = reset;
  ShowMessage(data);
  // Set as soon as the message is requested, not when it closes: at 1000 seconds TimeRefresh
  // becomes 1030.
  if (GameSetup* setup = GameSetup::Instance())
    TournamentManager::Instance().TimeRefresh = setup->TimeUTC().NowInSeconds() + 30;
}

engine::Routine PanelController::RefreshAfter(float timeDelay, bool resetTournament) {
  // The tournament panel is looked up after the wait, so one replaced or destroyed meanwhile is
  // not used.
  co_await UICoroutineManager::Instance().IEDelay(timeDelay, nullptr);
  if (resetTournament) {
    CloseResetTournament();
  } else if (::PanelTournament* panel = panelTournament.Get()) {
    panel->Refresh(false);
  }
}

void PanelController::RefreshPanelTournamentSeasion(float timeDelay, bool isUpdateYourData) {
  TournamentManager::RoutineSlot& slot = TournamentManager::Instance().seasonRefresh;
  // Stopping the earlier wait first leaves one pending season refresh, even if calls repeat.
  slot.Stop();
  slot.Hold(this, StartCoroutine(RefreshAfter(timeDelay, isUpdateYourData)));
}

void PanelController::RefreshPanelTournamentGrandSeasion(float timeDelay, bool /*isUpdateYourData*/) {
  TournamentManager::RoutineSlot& slot = TournamentManager::Instance().grandSeasonRefresh;
  slot.Stop();
  slot.Hold(this, StartCoroutine(RefreshAfter(timeDelay, true)));
}

bool PanelController::IsTournamentActive() const {
  const ::PanelTournament* panel = panelTournament.Get();
  // activeInHierarchy() also depends on the parents, so a panel under a hidden parent counts as
  // closed.
  return panel && panel->gameObject()->activeInHierarchy();
}
