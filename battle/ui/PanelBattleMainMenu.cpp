/*
 * Runs the offer of a magic book for a rewarded ad and reacts to battle events. Closing the intro
 * popup in a campaign starts a coroutine that calls CheckOffer at intervals; it picks a book,
 * shows the button and arms a hide timer, and the end of a campaign game stops the loop. A click
 * pauses the game, plays the ad and casts the book in the ad's callback. isShowingAds_ means an
 * offer is open, which is not the same as the button being visible, since focusing a troop hides
 * the button while the offer runs on.
 */
#include "battle/ui/PanelBattleMainMenu.h"

#include <string>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/managers/PlayeConditionServices.h"
#include "battle/ui/PopupMagicBook.h"
#include "abilities/SpecialArtifact.h"
#include "battle/ui/MagicBookItemUI.h"
#include "battle/ui/SlingCamera.h"
#include "core/AnalyticsConstants.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/PathObjectConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelType.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"

ENGINE_REGISTER_COMPONENT(PanelBattleMainMenu, "PanelBattleMainMenu");

namespace {
bool IsCampaign() { return BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Campaign); }
}  // namespace

void PanelBattleMainMenu::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("buttonPopupMagicBook", buttonPopupMagicBook);
  v("buttonMagicBookAds", buttonMagicBookAds);
  v("specialArtifactButton", specialArtifactButton);
  v("timeUpdate", timeUpdate);
  v("timeDelayHide", timeDelayHide);
  v("textCountDown", textCountDown);
  v("playerInfoIngameUI", playerInfoIngameUI);
}

// Button listeners are added here, not in OnActivated, so repeated activation does not stack them.
void PanelBattleMainMenu::OnCreated() {
  SimpleMenuBase::OnCreated();
  DataUtility::RoammingData().AdUserRoammingData().RefreshData();
  if (SpecialArtifact* artifact = SpecialArtifact::Instance()) artifact->SetButton(specialArtifactButton.Get());
  if (engine::Button* b = buttonPopupMagicBook.Get()) {
    b->onClick.AddListener([] {
      if (BattleSceneManager* m = BattleSceneManager::Instance()) m->ShowPanel(PanelType::PopupMagicBook);
    });
  }
  if (engine::Button* b = buttonMagicBookAds.Get()) {
    b->onClick.AddListener([self = engine::Handle<PanelBattleMainMenu>(this)] {
      if (PanelBattleMainMenu* s = self.Get()) s->OnClickMagicBookAds();
    });
  }
}

void PanelBattleMainMenu::OnActivated() {
  SimpleMenuBase::OnActivated();
  // Starts with no open offer. The loop is not started here but waits for ClosePopupIntro.
  SetOfferShown(false);
  isShowingAds_ = false;
  EventDispatcher& events = EventDispatcher::Instance();
  events.RegisterListener(EventID::CompleteGame, this, &PanelBattleMainMenu::OnCompleteGame);
  events.RegisterListener(EventID::ClosePopupIntro, this, &PanelBattleMainMenu::OnClosePopupIntro);
  events.RegisterListener(EventID::UpdateActiveButtonMagicBook, this, &PanelBattleMainMenu::OnUpdateActiveButtonMagicBook);
  listening_ = true;
  if (engine::GameObject* strip = playerInfoIngameUI.Get()) strip->SetActive(false);
}

void PanelBattleMainMenu::OnDeactivated() {
  SimpleMenuBase::OnDeactivated();
  // Skips the removal when OnActivated has not registered the listeners or they are already
  // removed.
  if (!listening_) return;
  EventDispatcher& events = EventDispatcher::Instance();
  events.RemoveListener(EventID::CompleteGame, this, &PanelBattleMainMenu::OnCompleteGame);
  events.RemoveListener(EventID::ClosePopupIntro, this, &PanelBattleMainMenu::OnClosePopupIntro);
  events.RemoveListener(EventID::UpdateActiveButtonMagicBook, this, &PanelBattleMainMenu::OnUpdateActiveButtonMagicBook);
  listening_ = false;
}

// Keeps falling below zero between offers; CheckOffer sets it anew when an offer opens, and its
// value matters while one is open.
void PanelBattleMainMenu::Update() { timeCountDown_ -= static_cast<float>(engine::Time::deltaTime()); }

void PanelBattleMainMenu::OnTournamentIngameShow() {
  if (engine::GameObject* strip = playerInfoIngameUI.Get()) strip->SetActive(BattlefieldController::IsTournament());
}

bool PanelBattleMainMenu::IsOffered(MagicBookType type) const {
  switch (type) {
    case MagicBookType::DeerhornsArtemis: return IsShowedDeerhornsArtemis;
    case MagicBookType::BestowOfAthena: return IsShowedBestowOfAthena;
    case MagicBookType::SpellOfHera: return IsShowedSpellOfHera;
    case MagicBookType::AchillesSummon: return IsShowedAchillesSummon;
    case MagicBookType::TheAuraOfZeus: return IsShowedTheAuraOfZeus;
    default: return false;
  }
}

bool PanelBattleMainMenu::OfferShown() const {
  const engine::Button* b = buttonMagicBookAds.Get();
  return b && b->gameObject()->activeSelf();
}

void PanelBattleMainMenu::SetOfferShown(bool shown) {
  if (engine::Button* b = buttonMagicBookAds.Get(); b && b->gameObject()->activeSelf() != shown)
    b->gameObject()->SetActive(shown);
}

// Compares sprite paths to detect a change. If a hide timer is running when the icon changes, it
// is started again at full length, so a new book does not inherit the old one's remaining time.
bool PanelBattleMainMenu::ChangeIcon() {
  engine::Button* b = buttonMagicBookAds.Get();
  engine::Image* image = b ? b->GetComponent<engine::Image>() : nullptr;
  const std::string icon = PathObjectConstants::SmallIcon(item_);
  if (image && image->spritePath() == icon) return false;
  if (hideTimer_) RestartHideTimer(timeDelayHide);
  if (image) image->SetSprite(icon);
  return true;
}

void PanelBattleMainMenu::StartOfferLoop() {
  // Stopping first keeps a second start from leaving two loops running.
  StopOfferLoop();
  offerLoop_ = StartCoroutine(OfferLoop());
}

void PanelBattleMainMenu::StopOfferLoop() {
  if (offerLoop_) StopCoroutine(offerLoop_);
  offerLoop_ = {};
}

engine::Routine PanelBattleMainMenu::OfferLoop() {
  while (true) {
    // The wait comes first, so the first check happens one interval after the start.
    co_await engine::WaitSeconds{timeUpdate};
    CheckOffer();
  }
}

// A pass has two halves: open a new offer if none is open, then bring the button in line with the
// camera's focus. The second half also runs in the pass that opened the offer.
void PanelBattleMainMenu::CheckOffer() {
  // The cast cuts off the fraction, so 9.7 s left reads as 9.
  if (engine::Text* t = textCountDown.Get()) t->SetText(std::to_string(static_cast<int>(timeCountDown_)));
  const PlayeConditionServices& conditions = PlayeConditionServices::Instance();
  struct Offer {
    MagicBookType type;
    bool* flag;
    bool (PlayeConditionServices::*condition)() const;
  };
  // The order is the priority: the first book not yet offered whose condition holds is taken, and
  // the loop breaks there. If Zeus and Hera both qualify, Zeus goes first and Hera can follow in a
  // pass after that offer ends.
  const Offer offers[] = {
      {MagicBookType::TheAuraOfZeus, &IsShowedTheAuraOfZeus, &PlayeConditionServices::CheckConditionTheAuraOfZeusMagicbook},
      {MagicBookType::AchillesSummon, &IsShowedAchillesSummon, &PlayeConditionServices::CheckConditionAchillesSummonMagicbook},
      {MagicBookType::SpellOfHera, &IsShowedSpellOfHera, &PlayeConditionServices::CheckConditionSpellOfHeraMagicbook},
      {MagicBookType::BestowOfAthena, &IsShowedBestowOfAthena, &PlayeConditionServices::CheckConditionBestowOfAthenaMagicbook},
      {MagicBookType::DeerhornsArtemis, &IsShowedDeerhornsArtemis,
       &PlayeConditionServices::CheckConditionDeerhornsArtemisMagicbook},
  };
  if (!isShowingAds_) {
    for (const Offer& offer : offers) {
      // The flag is set as soon as a book is picked, before the check for remaining ad views, so a
      // book picked with none left is used up without being shown.
      if (*offer.flag || !(conditions.*offer.condition)()) continue;
      *offer.flag = true;
      item_ = BaseItem(static_cast<int>(offer.type), 1, ItemType::MagicBook);
      ChangeIcon();
      // No offer opens once the player's remaining ad views are spent; the ad callback lowers this
      // number.
      if (!OfferShown() && DataUtility::RoammingData().AdUserRoammingData().NumberWatchAdCampaighMagicbook() > 0) {
        SetOfferShown(true);
        isShowingAds_ = true;
        // Whole seconds only: a delay of 10.5 starts the countdown at 10.
        timeCountDown_ = static_cast<float>(static_cast<int>(timeDelayHide));
        GameAnalytics::Instance().MagicBookAdsShowed(std::to_string(BattlefieldController::StageIndex),
                                                     std::to_string(static_cast<int>(offer.type)));
        RestartHideTimer(timeDelayHide);
      }
      break;
    }
  }
  SlingCamera* camera = SlingCamera::Instance();
  // Focusing a troop hides the button but leaves isShowingAds_ set, so the offer returns
  // afterwards with whatever time is left. The hide timer keeps running meanwhile and can end the
  // offer unseen.
  if (camera && camera->FocusingTroop()) {
    SetOfferShown(false);
  } else if (isShowingAds_) {
    SetOfferShown(true);
    // Re-arms the timer with the remaining time on each pass. If 6 s are left, the new timer runs
    // 6 s, so the end of the offer stays where it was.
    RestartHideTimer(timeCountDown_);
  }
}

void PanelBattleMainMenu::RestartHideTimer(float seconds) {
  // An old timer left running would close the newer offer too early.
  if (hideTimer_) StopCoroutine(hideTimer_);
  hideTimer_ = StartCoroutine(HideTimer(seconds));
}

engine::Routine PanelBattleMainMenu::HideTimer(float seconds) {
  co_await engine::WaitSeconds{seconds};
  // Forgets its own id before ending, so ChangeIcon and RestartHideTimer do not take a finished
  // timer for a running one.
  hideTimer_ = {};
  SetOfferShown(false);
  isShowingAds_ = false;
}

void PanelBattleMainMenu::OnClickMagicBookAds() {
  AdsManager& ads = AdsManager::Instance();
  // Without a loaded ad the player gets a notice, and the offer and the game speed stay as they
  // are.
  if (!ads.IsRewardedAdReady()) {
    if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
      setup->ShowPanel(PanelType::PopupMessage,
                       PopupMessageData(PopupMessageType::Notice, "", GameLocalize::GetText("ui/no_load_ads")));
    return;
  }
  GameAnalytics::Instance().AdsImpression(AnalyticsConstants::reward_video, kAdsLocation);
  GameSetup* setup = GameSetup::Instance();
  // The speed is read before it is set to zero, so the callback can restore the value in force at
  // the click, for example 2 rather than 1.
  const float scale = setup ? setup->TimeScale() : 1.0f;
  if (setup) setup->SetTimeScale(0.0f);
  // Copied now, so the reward is the book on offer at the click even if item_ changes before the
  // ad ends.
  const MagicBookType book = static_cast<MagicBookType>(item_.Id());
  // The panel is captured as a handle because it may be gone when the result arrives. The reward
  // itself does not use the panel, so it is still given then.
  ads.ShowRewardedAd([self = engine::Handle<PanelBattleMainMenu>(this), scale,
                                      book](AdsCallbackType result) {
    // Comes before the result is tested, so a cancelled or failed ad also resumes the game and has
    // the next ad loaded.
    if (GameSetup* s = GameSetup::Instance()) s->SetTimeScale(scale);
    AdsManager::Instance().LoadRewardAds();
    if (result != AdsCallbackType::Finished) return;
    GameAnalytics::Instance().AdsComplete(AnalyticsConstants::reward_video, kAdsLocation);
    GameAnalytics::Instance().MagicBookAdsUse(BattlefieldController::ModeIndex, BattlefieldController::StageIndex,
                                              static_cast<int>(book));
    AdUserRoammingData& adRecord = DataUtility::RoammingData().AdUserRoammingData();
    // Reached only for a finished ad, so an aborted one costs no view.
    adRecord.SetNumberWatchAdCampaighMagicbook(adRecord.NumberWatchAdCampaighMagicbook() - 1);
    if (PanelController::Instance()) {
      engine::Vector3 camPos;
      if (engine::Camera* cam = engine::Camera::main()) camPos = cam->transform()->position();
      PopupMagicBook::ImplementBook(book, BattlefieldController::PLAYER_TEAM, camPos, 0);
    }
    if (PanelBattleMainMenu* s = self.Get()) {
      // Closes the offer right away. The hide timer is not stopped, but the next offer to open
      // replaces it.
      s->SetOfferShown(false);
      s->isShowingAds_ = false;
    }
  });
}

void PanelBattleMainMenu::OnCompleteGame(engine::Component*, const std::any& param) {
  if (!IsCampaign()) return;
  // A parameter that holds no bool gives a null pointer: the defeat count then stays as it is,
  // while the loop still stops.
  const bool* win = std::any_cast<bool>(&param);
  // A win sets the streak to 0; a defeat after two others makes it 3.
  if (PanelController* panels = PanelController::Instance(); panels && win)
    panels->SetSumCompleteGameLose(*win ? 0 : panels->SumCompleteGameLose() + 1);
  StopOfferLoop();
}

void PanelBattleMainMenu::OnClosePopupIntro(engine::Component*, const std::any&) {
  // The one place that starts the loop by itself, so other modes get no offers from it.
  if (IsCampaign()) StartOfferLoop();
}

void PanelBattleMainMenu::OnUpdateActiveButtonMagicBook(engine::Component*, const std::any& param) {
  // An event whose parameter is not a bool leaves the button unchanged.
  const bool* active = std::any_cast<bool>(&param);
  if (engine::Button* b = buttonPopupMagicBook.Get(); b && active) b->gameObject()->SetActive(*active);
}
