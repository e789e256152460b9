/*
 * Presents a won stage and runs what follows from it. SetData copies the result into the members,
 * activates the dialog and starts the rank update, whose answer arrives later through a callback.
 * Opening also schedules the Christmas draw. watchedCount links the rest: once a rewarded ad has
 * been watched, the double button goes away, no piggy item is added and no interstitial is shown.
 * Leaving waits kLeaveDelay in a coroutine, then either calls cbContinue or reloads the battle
 * scene.
 */
#include "battle/ui/PopupVictory.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "battle/ui/PopupAds.h"
#include "battle/ui/PopupVictoryData.h"
#include "core/GameLocalize.h"
#include "core/GamePlayUtility.h"
#include "core/PathObjectConstants.h"
#include "core/SceneNameConstants.h"
#include "core/TimeManager.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "core/screens/SetupSceneManager.h"
#include "data/DataUtility.h"
#include "data/assets/EventAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "liveops/EventService.h"
#include "liveops/PiggyAdsEffectUI.h"
#include "liveops/PiggyAdsManager.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/StageRankingService.h"
#include "data/Saturating.h"

ENGINE_REGISTER_COMPONENT(PopupVictory, "PopupVictory");

namespace {

constexpr const char* kSourceCampaign = "campaign";
constexpr const char* kRewardVideo = "reward_video";
constexpr const char* kLocationVictory = "victory";
constexpr const engine::Color kRankWorse{0.93f, 0.27f, 0.24f, 1.0f};
constexpr const engine::Color kRankBetter{0.35f, 0.85f, 0.35f, 1.0f};
constexpr float kLoadingCover = 0.15f;

std::string PlayTimeText(int64_t seconds) { return TimeManager::FormatSecondsToMMSS(seconds, "m", "s"); }

// Accepts null, so callers can pass the result of Get() without checking it.
void SetVisible(engine::Component* c, bool visible) {
  if (c) c->gameObject()->SetActive(visible);
}

}  // namespace

void PopupVictory::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textBonusCoin", textBonusCoin);
  v("textBonusExp", textBonusExp);
  v("textTimeCurrent", textTimeCurrent);
  v("textBestTime", textBestTime);
  v("textRankCurrent", textRankCurrent);
  v("textRankChange", textRankChange);
  v("buttonX2Reward", buttonX2Reward);
  v("buttonContinue", buttonContinue);
  v("buttonTryAgain", buttonTryAgain);
  v("imageArrowRank", imageArrowRank);
  v("arrowUp", arrowUp);
  v("arrowDown", arrowDown);
}

void PopupVictory::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The captured handle is resolved on each click, so a listener that outlives the dialog does
  // nothing.
  auto bind = [self = engine::Handle<PopupVictory>(this)](engine::Handle<engine::Button>& button,
                                                          void (PopupVictory::*action)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (PopupVictory* p = self.Get()) (p->*action)();
      });
  };
  bind(buttonContinue, &PopupVictory::OnContinue);
  bind(buttonX2Reward, &PopupVictory::OnX2Reward);
  bind(buttonTryAgain, &PopupVictory::OnTryAgain);
}

void PopupVictory::OnActivated() {
  SimplePopUpBase::OnActivated();
  // Opening the dialog again makes the once-only steps of OnContinue and OnTryAgain available
  // again.
  isClickContinues = false;
  UpdateUI();
  Invoke("ChristmasBonus", [this] { ChristmasBonus(); }, kChristmasDelay);
}

void PopupVictory::OnDeactivated() {
  isClickContinues = false;
  SimplePopUpBase::OnDeactivated();
}

// The members must be filled before UpdateShowRank, which builds the stage key and the ranking
// entry from them. Data of another type is logged, and the dialog keeps its old values and is not
// activated.
void PopupVictory::SetData(const std::any& data) {
  const PopupVictoryData* d = std::any_cast<PopupVictoryData>(&data);
  if (!d) {
    Log::Error("[Victory] SetData without PopupVictoryData");
    return;
  }
  bonusCoin = d->bonusCoin;
  bonusExp = d->bonusExp;
  gameModeType = d->gameModeType;
  stage = d->stage;
  difficultyType = d->difficultyType;
  playTime = d->playTime;
  numberMagicbookUse = d->magicbookUse;
  cbContinue = d->cbContinue;
  if (engine::Text* t = textBonusCoin.Get()) t->SetText(std::to_string(bonusCoin));
  if (engine::Text* t = textBonusExp.Get()) t->SetText(std::to_string(bonusExp));
  // Cleared before the activation and UpdateUI below, because a count left from an earlier victory
  // would hide the double button.
  watchedCount = 0;
  rewardAdShowing_ = false;
  gameObject()->SetActive(true);
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->ShowFirework();
  UpdateUI();
  UpdateShowRank();
  // No payment here: the result flow booked and saved the coins and experience with the stage clear.
}

void PopupVictory::UpdateUI() {
  SetVisible(buttonX2Reward.Get(), PopupAds::IsRewardedAdReady() && watchedCount <= 0);
}

void PopupVictory::OnX2Reward() {
  if (rewardAdShowing_ || watchedCount > 0 || !PopupAds::IsRewardedAdReady()) return;
  // Set before the ad is requested, so that a callback running at once can clear it and not have
  // it set again afterwards.
  rewardAdShowing_ = true;
  GameAnalytics::Instance().AdsImpression(kRewardVideo, kSourceCampaign);
  AdsManager::Instance().ShowRewardedAd([self = engine::Handle<PopupVictory>(this)](AdsCallbackType r) {
    // Another ad is requested whatever the result, and before UpdateUI asks whether one is ready.
    // An unfinished ad leaves watchedCount at 0, so the player can try again.
    AdsManager::Instance().LoadRewardAds();
    PopupVictory* p = self.Get();
    if (p) p->rewardAdShowing_ = false;
    if (r != AdsCallbackType::Finished) {
      if (p) p->UpdateUI();
      return;
    }
    GameAnalytics::Instance().AdsComplete(kRewardVideo, kSourceCampaign);
    if (p) p->OnUserWatchedRewardAds();
  });
}

void PopupVictory::OnUserWatchedRewardAds() {
  PlayerRoammingData& record = DataUtility::RoammingData();
  DataUtility::Source = kSourceCampaign;
  // The money is raised before bonusCoin doubles. With 100 coins the ad pays 100 more and the
  // dialog then shows 200; in the reverse order it would pay 200.
  record.SetMoney(SaturatingAdd(record.Money(), bonusCoin));
  bonusCoin = SaturatingAdd(bonusCoin, bonusCoin);
  if (engine::Text* t = textBonusCoin.Get()) t->SetText(std::to_string(bonusCoin));
  ++watchedCount;
  UpdateUI();
  DataUtility::RequestSaveRoamingData(true);
}

// Both callers come here only while watchedCount is 0, so the item carries the coins before any
// doubling.
void PopupVictory::AddPiggyItem() const {
  PiggyAdsItemUserData item;
  item.SetData(bonusCoin, stage, difficultyType);
  PiggyAdsManager::Instance().AddPiggyAdsItem(item);
}

void PopupVictory::StartPiggyWaiting() {
  PiggyAdsEffectUI* piggy = PiggyAdsEffectUI::Instance();
  // The routine is started on the effect object, not on this dialog, so it does not depend on the
  // dialog staying open.
  if (piggy && piggy->isActiveAndEnabled()) piggy->StartCoroutine(piggy->IEWaiting());
}

void PopupVictory::OnContinue() {
  // Decided once at the click and handed to the coroutine, so the coin effect and the interstitial
  // two seconds later follow the same answer. A watched rewarded ad spares the player the
  // interstitial.
  const bool withInterstitial = PopupAds::CanShowInterstitial() && watchedCount <= 0;
  // The piggy item and the effects belong to the first press; later presses skip this block until
  // the dialog is opened again.
  if (!isClickContinues) {
    if (watchedCount <= 0) AddPiggyItem();
    StartPiggyWaiting();
    if (withInterstitial)
      if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitAdsEarn(1);
    isClickContinues = true;
  }
  StartCoroutine(ContinueAfterWait(withInterstitial));
}

engine::Routine PopupVictory::ContinueAfterWait(bool withInterstitial) {
  co_await engine::WaitSeconds{kLeaveDelay};
  // A copy: the action may end this dialog's scene.
  std::function<void()> action = cbContinue;
  if (!withInterstitial) {
    if (action) action();
    co_return;
  }
  PopupAds::ShowInterstitial(kLocationVictory, true, std::move(action));
}

void PopupVictory::OnTryAgain() {
  // Also refuses a replay once continue has been pressed, since both buttons share the flag.
  if (isClickContinues) return;
  if (watchedCount <= 0) {
    AddPiggyItem();
    if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitAdsEarn(1);
  }
  isClickContinues = true;
  StartPiggyWaiting();
  StartCoroutine(TryAgainAfterWait());
}

engine::Routine PopupVictory::TryAgainAfterWait() {
  co_await engine::WaitSeconds{kLeaveDelay};
  // The loading panel is opened before the scene load starts.
  if (PanelController* panels = PanelController::Instance())
    if (PanelLoading* loading = panels->PanelLoading()) loading->Open(0.0f);
  // The selection is unchanged, so the same stage starts again.
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
}

// Runs kChristmasDelay after opening. A reward needs a claim left, an open event, a loaded asset,
// a lucky draw and an actual item; failing at one of these ends the method with nothing granted or
// counted.
void PopupVictory::ChristmasBonus() {
  PlayerRoammingData& record = DataUtility::RoammingData();
  if (!record.ChrismasEventData().CanClaimRewardCampaign()) return;
  const EventService* events = EventService::Current();
  if (!events || !events->IsOpenEvent(EventType::Chrismas)) return;
  EventAsset* asset = engine::Resources::Load<EventAsset>(PathObjectConstants::EventDataAsset);
  if (!asset) return;
  // The drop share is compared as a fraction: at 0.3, a draw of 0.25 wins and a draw of 0.3 does
  // not.
  if (engine::Random::Rewards().value() >= asset->ChrismasRewardDropPercent()) return;
  const std::optional<RandomItem> drop = asset->ChrismasCampaignReward().RandomReward();
  if (!drop) return;
  const BaseItem item(drop->id, drop->quantity, drop->type);
  DataUtility::AddData(item, "chrismas", true);
  record.ChrismasEventData().AddNumberRewardCampaign();
  // The item has been granted and counted by now, so a missing SetupSceneManager costs only the
  // message.
  if (SetupSceneManager* setup = SetupSceneManager::Instance()) {
    PopupMessageData message(PopupMessageType::Reward, GameLocalize::GetText("ui/rewards_name"));
    message.items = {item};
    setup->ShowPanel(PanelType::PopupMessage, message);
  }
}

// Works out the old and new time and rank, shows the times at once and leaves the rank hidden
// until the ranking service answers. The old values come from the save, unless the cached ranking
// holds an entry of the player's own.
void PopupVictory::UpdateShowRank() {
  PlayerRoammingData& record = DataUtility::RoammingData();
  MapUserRomaingData& map = record.MapUserRomaingData();
  const int key = GamePlayUtility::GetStageKey(gameModeType, stage, difficultyType);
  int64_t previousTime = map.GetTimePlay(key);
  int64_t previousRank = map.GetStageRank(key);

  StageRankingService* ranking = StageRankingService::Current();
  // The list is the cache itself, not a copy, so the new time written through mine below changes
  // the cached entry.
  std::vector<StageRankingItem>* list = ranking ? ranking->GetStageRankingCache(key) : nullptr;
  const int n = list ? static_cast<int>(list->size()) : 0;
  const std::string& token = record.AuthToken();
  StageRankingItem* mine = nullptr;
  if (list && !token.empty())
    for (StageRankingItem& entry : *list)
      if (entry.isOwner) {
        mine = &entry;
        break;
      }
  if (mine) {
    // The old time and rank must be read before the entry's time is overwritten.
    previousTime = mine->timePlaySeconds;
    previousRank = mine->Rank;
    mine->timePlaySeconds = playTime;
  }
  // Summed after the player's entry took the new time. With entries of 100 and 80 seconds, the
  // latter the player's, and a new time of 60, the average is 80, not 90. An empty list gives 0
  // and avoids the division.
  double sum = 0.0;
  if (list)
    for (const StageRankingItem& entry : *list) sum += static_cast<double>(entry.timePlaySeconds);
  const float avg = n > 0 ? static_cast<float>(sum / n) : 0.0f;
  // A cached entry supplies the rank directly; otherwise it is estimated from the average, the
  // number of entries and the new time. The service's answer may replace either one.
  int64_t currentRank = mine ? mine->Rank : MapUserRomaingData::CalculateStageRank(key, avg, n, playTime);

  // A previous time of 0 means no record, so the new time is the best; with 95 before and 80 now,
  // it is 80. A best time of 0 or less hides its text.
  const int64_t best = previousTime > 0 ? std::min(playTime, previousTime) : playTime;
  if (engine::Text* t = textTimeCurrent.Get()) t->SetText(PlayTimeText(playTime));
  if (engine::Text* t = textBestTime.Get()) {
    t->gameObject()->SetActive(best > 0);
    if (best > 0) t->SetText(GameLocalize::GetTextFormat("ui/best_time_format", PlayTimeText(best)));
  }
  SetVisible(textRankCurrent.Get(), false);
  SetVisible(imageArrowRank.Get(), false);

  StageRankingItem item(token, record.CountryCode(), record.DefaultLoginName(), playTime, numberMagicbookUse);
  item.Rank = currentRank;
  // Without a play time, a token or a ranking service nothing is sent, and the rank text and arrow
  // stay hidden.
  if (playTime <= 0 || token.empty() || !ranking) return;
  ranking->UpdateStageRanking(
      false, key, item,
      [self = engine::Handle<PopupVictory>(this), key, previousRank, currentRank, playTime = playTime,
       books = numberMagicbookUse](GameClientCode code, const std::vector<StageRankingItem>& answer) mutable {
        if (code != GameClientCode::SUCCESS) return;
        for (const StageRankingItem& entry : answer)
          if (entry.isOwner) {
            currentRank = entry.Rank;
            break;
          }
        // The save is updated before the dialog is looked up, so closing the dialog early does not
        // lose the ranking.
        DataUtility::RoammingData().MapUserRomaingData().SetStageRankingData(key, currentRank, playTime, books);
        DataUtility::RequestSaveRoamingData(true);
        PopupVictory* p = self.Get();
        if (!p) return;
        if (engine::Image* arrow = p->imageArrowRank.Get()) {
          arrow->gameObject()->SetActive(previousRank > 0 && previousRank != currentRank);
          p->UpdateShowRankChange(previousRank, currentRank);
        }
      });
}

// Ranks count from 0 and a lower one is better. Going from 7 to 4 shows the current rank as 5, a
// change of 3, and the arrowUp sprite in the better colour. If one of the three widgets is
// missing, nothing is updated.
void PopupVictory::UpdateShowRankChange(int64_t previousRank, int64_t currentRank) {
  engine::Text* change = textRankChange.Get();
  engine::Image* arrow = imageArrowRank.Get();
  engine::Text* current = textRankCurrent.Get();
  if (!change || !arrow || !current) return;
  current->gameObject()->SetActive(currentRank >= 0);
  current->SetText(GameLocalize::GetTextFormat("ui/rank_current_format",
                                               currentRank >= 0 ? std::to_string(currentRank + 1) : std::string("N/A")));
  // The current rank is already written here, so an inactive change text skips only the
  // difference, the sprite and the colours.
  if (!change->gameObject()->activeInHierarchy()) return;
  change->SetText(std::to_string(std::llabs(currentRank - previousRank)));
  const bool worse = previousRank < currentRank;
  arrow->SetSprite(worse ? arrowDown : arrowUp);
  const engine::Color colour = worse ? kRankWorse : kRankBetter;
  arrow->SetColor(colour);
  change->SetColor(colour);
}
