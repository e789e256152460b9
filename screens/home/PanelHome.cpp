/*
 * Runs the home screen: it wires the buttons, refreshes name, badges and event buttons, turns taps
 * on the line-up into unit picks and shows the greeting. Start adds the click listeners, while
 * each activation starts the refresh coroutines and registers for purchases, and deactivation
 * undoes both. Fight and unit taps go out through callbacks that MenuUIController sets, whereas
 * many other buttons open their screens directly. The save may not be valid yet on activation, so
 * the coroutines check it before reading. The greeting sets isReloaded, which keeps later
 * activations from repeating it.
 */
#include "screens/home/PanelHome.h"

#include <string>
#include <vector>

#include "battle/units/DynamicUnit.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/records/QuestUserRoamingData.h"
#include "data/records/SevenDayRewardRoamingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventService.h"
#include "liveops/PiggyAdsManager.h"
#include "liveops/PopupPromo.h"
#include "liveops/PopupPromoService.h"
#include "platform/localisation/Localization.h"
#include "screens/character/HighlightingCamera.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "screens/home/MenuUIController.h"
#include "services/GameIAP.h"
#include "services/GameServicesWrapper.h"
#include "services/PremiumService.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tournament/TournamentManager.h"
#include "tutorial/Tutorial.h"

ENGINE_REGISTER_COMPONENT(PanelHome, "PanelHome");

namespace {

// A button whose handle is not set is skipped, so a layout may leave it out.
void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

// Compares with the object's own flag, not with its state in the hierarchy, so a refresh under a
// hidden parent still sets the right value. A null object is ignored.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

bool GuideShowsStep() {
  Tutorial* guide = Tutorial::Instance();
  return guide && guide->IsDoing();
}

bool TroopReleasePending() {
  PanelController* panels = PanelController::Instance();
  return panels && panels->CanShowEffectUnlockTroop();
}

void ShowInfo(std::string_view titleKey, std::string_view textKey) {
  MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage,
                               PopupMessageData(PopupMessageType::Info, GameLocalize::GetText(titleKey),
                                                GameLocalize::GetText(textKey)));
}

// The device's language as the tables know it: its own code when a table has it, else the fallback's.
std::string ClosestDeviceLanguageCode() {
  const std::string device = platform::Localization::DeviceLanguageCode();
  const platform::Localization& tables = GameLocalize::Service();
  for (const std::string& code : tables.languageCodes())
    if (code == device) return code;
  // Names and codes are matched by position: the fallback found at position 3 of the names returns
  // code 3. The loop stops at the shorter list, and an empty string means neither the device's
  // language nor the fallback was found.
  const std::vector<std::string> names = tables.languageNames(), codes = tables.languageCodes();
  for (size_t i = 0; i < names.size() && i < codes.size(); ++i)
    if (names[i] == tables.fallbackLanguage()) return codes[i];
  return {};
}

}  // namespace

void PanelHome::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("buttonFight", buttonFight);
  v("buttonTournament", buttonTournament);
  v("buttonAtifact", buttonAtifact);
  v("buttonMagicShop", buttonMagicShop);
  v("buttonAchievement", buttonAchievement);
  v("buttonEventQuests", buttonEventQuests);
  v("buttonBattleEvent", buttonBattleEvent);
  v("buttonPiggyAds", buttonPiggyAds);
  v("buttonName", buttonName);
  v("buttonGuide", buttonGuide);
  v("buttonSetting", buttonSetting);
  v("buttonLeaderboard", buttonLeaderboard);
  v("buttonShop", buttonShop);
  v("clickableArea", clickableArea);
  v("sevenDayRewardGo", sevenDayRewardGo);
  v("doubleFirstPuchaseGo", doubleFirstPuchaseGo);
  v("uiDailyAdsReward", uiDailyAdsReward);
  v("buttonBlackFriday", buttonBlackFriday);
  v("buttonChrismas", buttonChrismas);
  v("buttonPanelPromo", buttonPanelPromo);
  v("newGame", newGame);
  v("nameLb", nameLb);
  v("isReloaded", isReloaded);
}

void PanelHome::Start() {
  OnClick(buttonTournament, [this] { TournamentBtnPressed(); });
  // Opens the unit at line-up position 1 on the artifact tab. The callback is tested at the tap,
  // not here, because the controller sets it some frames into the scene.
  OnClick(buttonAtifact, [this] {
    if (CbOnChoosenChar) CbOnChoosenChar(1, CharViewTab::Atifact);
  });
  OnClick(buttonFight, [this] {
    if (CbOnClickButton) CbOnClickButton(MenuButtons::Fight);
  });
  OnClick(buttonMagicShop, [this] {
    if (CbOnClickButton) CbOnClickButton(MenuButtons::MagicShop);
  });
  OnClick(buttonAchievement, [this] {
    if (CbOnClickButton) CbOnClickButton(MenuButtons::Achievement);
  });
  OnClick(buttonLeaderboard, [] { GameServicesWrapper::Instance().ShowLeaderboards(); });
  OnClick(buttonEventQuests, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::EventQuests); });
  OnClick(buttonBattleEvent, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::BattleEvent); });
  OnClick(buttonPiggyAds, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::PiggyAds); });
  OnClick(buttonGuide, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::Guide); });
  OnClick(buttonSetting, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::Profile); });
  // The promotion list is read at the tap, so the panel gets the list as it stands then, not as it
  // was when the button was wired.
  OnClick(buttonBlackFriday, [] {
    MenuUIController::OpenScreen(MenuType::Menu, PanelType::PanelPromo, GameRemoteConfig::Instance().GetListPanelPromo());
  });
  OnClick(buttonChrismas, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::Chrismas); });
  OnClick(buttonPanelPromo, [] {
    MenuUIController::OpenScreen(MenuType::Menu, PanelType::PanelPromo, GameRemoteConfig::Instance().GetListPanelPromo());
  });
  OnClick(buttonName, [] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::PopupEditName); });
  OnClick(buttonShop, [this] { OnClickShopBtn(); });
  // This handle points to a plain object, so its button has to be looked up first.
  if (engine::GameObject* go = sevenDayRewardGo.Get())
    if (engine::Button* b = go->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnClickSevenDayReward(); });
  // Every entry into the menu resumes the guide at the saved checkpoint.
  MenuUIController* menu = MenuUIController::Instance();
  // Without a menu controller there is nobody to remember that the guide has started, so it is
  // reloaded each time. With one, only the first home panel of the scene gets true from
  // TakeGuideStart.
  if (!menu || menu->TakeGuideStart())
    if (Tutorial* guide = Tutorial::Instance()) guide->ReloadTutorial();
}

void PanelHome::OnActivated() {
  SimpleMenuBase::OnActivated();
  if (GameSetup* setup = GameSetup::Instance()) {
    // The home screen means that no battle is running, so the time scale and the battle flag go
    // back to their resting values on each activation.
    setup->SetTimeScale(ConfigConstants::DefaultTimeScale);
    setup->SetIsInBattle(false);
  }
  StartCoroutine(MenuRefresh());
  StartCoroutine(BadgeRefresh());
  // The daily ad reward is not part of the game yet: its widget stays hidden.
  SetShown(uiDailyAdsReward.Get(), false);
  // Paired with the removal in OnDeactivated. Each activation adds one registration, so the two
  // must stay balanced, or a purchase would reach a closed panel.
  EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &PanelHome::OnPurchased);
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->StopEffect();
  SetShown(newGame.Get(), false);
  // The flag is set only when the greeting is decided, not when its wait starts. A home screen
  // closed within the first second therefore gets its greeting at the next activation.
  if (!isReloaded) StartCoroutine(DelayedShowPromo());
  TournamentManager& tournament = TournamentManager::Instance();
  // The tournament's reward check comes with the tournament entry; until then nothing can be claimed.
  EventDispatcher::Instance().UpdateBadge(BadgeType::TournamentReward, tournament.IsInit() && false);
}

void PanelHome::OnDeactivated() {
  SimpleMenuBase::OnDeactivated();
  EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &PanelHome::OnPurchased);
  // Also cuts off a greeting or refresh that is still waiting, so neither acts on a closed screen.
  StopAllCoroutines();
  // A press begun before closing must not be completed by a release after the screen is opened
  // again.
  pressed_ = false;
}

// The callbacks capture the menu controller, so they are dropped before the base class finishes
// the teardown.
void PanelHome::OnDestroyed() {
  CbOnChoosenChar = nullptr;
  CbOnClickButton = nullptr;
  CbOnClickShop = nullptr;
  SimpleMenuBase::OnDestroyed();
}

// Sender and payload are ignored: whatever was bought, the whole refresh runs again in the next
// frame.
void PanelHome::OnPurchased(engine::Component*, const std::any&) { StartCoroutine(MenuRefresh()); }

engine::Routine PanelHome::MenuRefresh() {
  co_await engine::NextFrame{};
  // An invalid save ends this refresh instead of delaying it, unlike BadgeRefresh, which waits.
  // The next activation or purchase tries again.
  if (!DataUtility::IsValidRoamingData()) co_return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Without its screen the seven-day button would open nothing, and it sits over the chest button.
  SetShown(sevenDayRewardGo.Get(), save.SevenDayReward().CanShowButton() &&
                                       MenuUIController::HasScreen(MenuType::Menu, PanelType::SevenDaySignin));
  if (engine::Text* name = nameLb.Get()) name->SetText(save.PlayerNameCostume());
  // The first-purchase offer is not part of the game yet.
  SetShown(doubleFirstPuchaseGo.Get(), false);
  if (EventQuestsManager* quests = EventQuestsManager::Current()) quests->Init(false);
  if (BattleEventManager* pass = BattleEventManager::Current()) pass->Init(false);
  ReloadEvent();
}

engine::Routine PanelHome::BadgeRefresh() {
  co_await engine::WaitSeconds(1.0);
  // The fixed second comes first and the wait for the save second, so a save that is late only
  // delays the badges.
  co_await engine::WaitUntil([] { return DataUtility::IsValidRoamingData(); });
  PlayerRoammingData& save = DataUtility::RoammingData();
  EventDispatcher& events = EventDispatcher::Instance();
  events.UpdateBadge(this, BadgeType::SevenDayReward, save.SevenDayReward().CanReceiveReward());
  events.UpdateBadge(this, BadgeType::Achievement, save.QuestUserRoamingData().CanReceive());
  // No battle pass runs yet, so no tier can be received.
  events.UpdateBadge(this, BadgeType::BattleEvent, false);
  events.UpdateBadge(BadgeType::PiggyAds, PiggyAdsManager::TotalCoin() > 0);
}

// Each handle is tested before it is followed, and SetShown accepts the null that an unset one
// yields.
void PanelHome::ReloadEvent() {
  // The event-quest and battle-pass events have no open state yet: their buttons stay hidden.
  SetShown(buttonEventQuests ? buttonEventQuests->gameObject() : nullptr, false);
  SetShown(buttonBattleEvent ? buttonBattleEvent->gameObject() : nullptr, false);
  // No sale event exists among the live events yet.
  SetShown(buttonBlackFriday ? buttonBlackFriday->gameObject() : nullptr, false);
  EventService* events = EventService::Current();
  // Shown only while the event is open and its screen exists. Without an event service the button
  // stays hidden.
  SetShown(buttonChrismas ? buttonChrismas->gameObject() : nullptr,
           events && events->IsOpenEvent(EventType::Chrismas) && MenuUIController::HasScreen(MenuType::Menu, PanelType::Chrismas));
  // The remote promotion button item is not among the remote keys yet.
  SetShown(buttonPanelPromo ? buttonPanelPromo->gameObject() : nullptr, false);
}

void PanelHome::OnClickSevenDayReward() { MenuUIController::OpenScreen(MenuType::Menu, PanelType::SevenDaySignin); }
void PanelHome::OnClickDoubleFirstPurchase() { MenuUIController::OpenScreen(MenuType::Setup, PanelType::Shop); }
void PanelHome::OnClickShopBtn() {
  // Falls back to opening the shop directly, so the button also works before the controller has
  // set its callback.
  if (CbOnClickShop) CbOnClickShop();
  else MenuUIController::OpenScreen(MenuType::Setup, PanelType::Shop);
}
void PanelHome::OnClickCommunityBtn() {
  if (GameSetup* setup = GameSetup::Instance()) setup->OpenDiscordURL();
}
void PanelHome::TournamentBtnPressed() { MenuUIController::OpenScreen(MenuType::Menu, PanelType::PanelTournament); }

engine::GameObject* PanelHome::OnTopUIPanel() const {
  // Asks at the current pointer position, whereas PickUnit tests the point of release.
  std::vector<engine::GameObject*> hits = engine::EventSystem::RaycastAll(engine::Input::mousePosition());
  return hits.empty() ? nullptr : hits.front();
}

// Narrows a tap down in steps: little movement, nothing of the interface in front, a collider
// under the line-up camera's ray, and a unit on that collider's object. A failure at one of these
// steps gives -1, which Update ignores.
int PanelHome::PickUnit(engine::Vector2 down, engine::Vector2 up) const {
  // A move of 30 by 40 pixels measures exactly 50 and counts as a drag; 30 by 30, about 42, is
  // still a tap.
  if ((up - down).magnitude() >= kDragPixels) return -1;
  std::vector<engine::GameObject*> hits = engine::EventSystem::RaycastAll(up);
  engine::Image* area = clickableArea.Get();
  // The first hit must be the clickable area itself. Otherwise a tap on a button or popup above it
  // would also select the unit behind.
  if (!area || hits.empty() || hits.front() != area->gameObject()) return -1;
  HighlightingCamera* lineUp = HighlightingCamera::Instance();
  engine::Camera* cam = lineUp ? lineUp->Camera() : nullptr;
  if (!cam) return -1;
  // The ray has to come from the camera that shows the line-up, or the screen point would lead to
  // the wrong place in the scene.
  const engine::Ray ray = cam->ScreenPointToRay(up);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return -1;
  engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  // The unit is looked for on the collider's own object, not on its parents, so a collider on a
  // child object selects nothing.
  DynamicUnit* unit = go ? go->GetComponent<DynamicUnit>() : nullptr;
  // The name is searched as a substring, so an object called "Clubman(Clone)" is excluded as well.
  // Renaming such an object would make it selectable.
  if (!unit || go->name.find("Clubman") != std::string::npos) return -1;
  return lineUp->IndexOfUnit(unit);
}

void PanelHome::Update() {
  if (engine::Input::touchCount() <= 0) return;
  // Only the first touch counts; further fingers neither start nor finish a tap.
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    lastMousePosDown = engine::Vector3(touch.position.x, touch.position.y, 0.0f);
    pressed_ = true;
  } else if (touch.phase == engine::TouchPhase::Ended && pressed_) {
    pressed_ = false;
    const int index = PickUnit({lastMousePosDown.x, lastMousePosDown.y}, touch.position);
    if (index >= 0 && CbOnChoosenChar) CbOnChoosenChar(index, CharViewTab::Previour);
  }
}

std::optional<PopupPromoItem> PanelHome::GetPopupPromoAvailable() {
  std::optional<std::vector<PopupPromoItem>> list = GameRemoteConfig::Instance().GetListPopupPromo();
  if (!list) return std::nullopt;
  // The first item that can open wins, so the order of the list is its priority. No list and no
  // suitable item both give an empty result.
  for (const PopupPromoItem& item : *list)
    if (DataUtility::CanOpen(item)) return item;
  return std::nullopt;
}

engine::Routine PanelHome::DelayedShowPromo() {
  co_await engine::WaitSeconds(1.0);
  co_await engine::WaitUntil([] { return DataUtility::IsValidRoamingData(); });
  ShowFirstDuePopup();
}

// Goes through the candidates in a fixed order and stops at the first that applies: suppression,
// premium notice, language popup, seven-day check-in, promotion. Moving a block changes which one
// wins when several are due. The rating step at the end shows nothing and so leaves the result
// false.
bool PanelHome::ShowFirstDuePopup() {
  // Set before the tests, so a suppressed visit also counts as greeted and is not tried again on
  // this panel.
  isReloaded = true;
  // Called ahead of the suppression test, so it also runs on visits that show no notice.
  const bool premiumUnlocked = PremiumService::Instance().UnlockPremium();
  PlayerRoammingData& save = DataUtility::RoammingData();
  PanelController* panels = PanelController::Instance();
  const int checkpoint = save.TutorialCheckpoint();
  // Returns true although nothing is shown, because the visit is suppressed. Without a panel
  // controller no tournament counts as active.
  if (checkpoint < ConfigConstants::FirstTutorialCheckPoint || (panels && panels->IsTournamentActive())) return true;

  if (premiumUnlocked) {
    ShowInfo("ui/notice", "ui/premium_unlock_artifact_notice");
    return true;
  }
  // The tournament notice waits for the tournament entry: telling of a tournament nobody can enter
  // would be untrue.
  const int highest = save.MapUserRomaingData().MapUnlockedCurrent();
  // The language lookup comes last, so it runs only when checkpoint and setting allow the popup.
  // An empty code never equals "fa", the code for Persian.
  if (checkpoint >= 21 && save.Setting().IsShowPopupIran() && ClosestDeviceLanguageCode() == "fa") {
    MenuUIController::OpenScreen(MenuType::Menu, PanelType::PopupIran);
    return true;
  }
  SevenDayRewardRoamingData& checkIn = save.SevenDayReward();
  if (!checkIn.FirstShowPopup() && checkIn.CanReceiveReward() && checkIn.CanShowPopup()) {
    // When the check-in is due but its screen is absent, control falls through and a promotion can
    // still take the turn.
    if (MenuUIController::HasScreen(MenuType::Menu, PanelType::SevenDaySignin)) {
      OnClickSevenDayReward();
      return true;
    }
  }
  // The limit is inclusive: a show count equal to it still passes, and one above it skips
  // promotions.
  if (GameIAP::Instance().IsInitialized() &&
      PopupPromoService::Instance().GetNumberShow() <= ConfigConstants::LimitNumberShowPopupPromoPerPlay) {
    const bool promoAllowed = !GuideShowsStep() && highest >= ConfigConstants::RequireMapShowPopup &&
                              checkpoint >= ConfigConstants::FirstTutorialCheckPoint && !TroopReleasePending();
    // The list is fetched only when a promotion may be shown at all, so a running guide step or a
    // pending troop release costs no lookup.
    std::optional<PopupPromoItem> promo = promoAllowed ? GetPopupPromoAvailable() : std::nullopt;
    // The item found only decides whether the popup opens; Open is called without it.
    if (promo && panels && panels->PopupPromo()) {
      panels->PopupPromo()->Open();
      return true;
    }
    // The timed promotion packs are not part of the game yet.
  }
  if (save.CanShowRating() && !save.IsRatingLoaded() && save.CanShowRatingPopup()) {
    // No store-rating dialog exists on this platform; the request counts as made for this run.
    Log::Info("[Menu] Rating request");
    // Clearing the first flag and setting the second each close this branch, so a later call does
    // not log the request again while they stay so.
    save.SetCanShowRating(false);
    save.SetIsRatingLoaded(true);
  }
  return false;
}
