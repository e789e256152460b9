/*
 * Drives the popup from one PopupStageMapData: SetData picks the difficulty, fills the buttons and
 * the board, and decides whether the advert button and its reel show. ReloadReward draws the reel
 * into a static list, StartReel feeds it to the scroller and starts the timer that spins it, and
 * GetRewardShowCurrent reads the winner back when the advert button is pressed. Difficulty clicks
 * pass through HandleOnClick, and both play paths hand the choice stored there to the map's
 * callbacks. Deactivation stops the timers and empties the list view but keeps the drawn rewards.
 */
#include "screens/PopupStageMap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/GameModeType.h"
#include "core/AnalyticsConstants.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/RewardConfigAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "platform/localisation/TextCase.h"
#include "screens/map/UIMapRewardItem.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"

ENGINE_REGISTER_COMPONENT(PopupStageMap, "PopupStageMap");

namespace {
constexpr const char* kSpinTag = "ReelSpin";
constexpr const char* kStartTag = "StartAfterReward";

bool AdPlaysLeft() { return DataUtility::RoammingData().AdUserRoammingData().NumberWatchAdPlayRemain() > 0; }
}  // namespace

void PopupStageMap::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("easyStar", easyStar);
  v("normalStar", normalStar);
  v("hardStar", hardStar);
  v("scroller", scroller);
  v("buttonPlay", buttonPlay);
  v("buttonPlayAds", buttonPlayAds);
  v("buttonLeaderBoard", buttonLeaderBoard);
  v("stageLeaderBoard", stageLeaderBoard);
  v("textStage", textStage);
}

void PopupStageMap::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The listeners hold a handle instead of this, so a click that arrives once the popup is gone
  // finds null and does nothing.
  auto bind = [this](engine::Button* b, void (PopupStageMap::*fn)()) {
    if (b)
      b->onClick.AddListener([self = engine::Handle<PopupStageMap>(this), fn] {
        if (PopupStageMap* p = self.Get()) (p->*fn)();
      });
  };
  bind(buttonPlay.Get(), &PopupStageMap::OnClickPlay);
  bind(buttonPlayAds.Get(), &PopupStageMap::OnClickPlayAds);
  bind(buttonLeaderBoard.Get(), &PopupStageMap::HandleOnClickLeaderBoard);
  if (UIStageLeaderBoard* board = stageLeaderBoard.Get()) board->SetActive(false);
  // Comes after the board is hidden, because the position depends on whether the board is showing.
  PlaceContent();
}

void PopupStageMap::PlaceContent() {
  auto* body = dynamic_cast<engine::RectTransform*>(content.Get());
  if (!body) return;
  engine::Vector2 p = body->anchoredPosition();
  p.x = IsLeaderBoardShowing() ? -kBoardSlide : 0.0f;
  body->SetAnchoredPosition(p);
}

void PopupStageMap::OnActivated() {
  SimplePopUpBase::OnActivated();
  adGranted_ = false;
  GameAnalytics::Instance().SelectContent(AnalyticsConstants::popup_stage);
}

void PopupStageMap::OnDeactivated() {
  CancelInvoke(kSpinTag);
  CancelInvoke(kStartTag);
  // The data source reports 0 cells while this is set, so the Reload below empties the view
  // without touching the shared rewards. Before a source has been given there is nothing to
  // reload.
  reelCleared_ = true;
  if (engine::RecyclingListView* list = scroller.Get(); list && sourceSet_) list->Reload();
  SimplePopUpBase::OnDeactivated();
}

std::vector<StageMapButtonUI*> PopupStageMap::Buttons() const {
  std::vector<StageMapButtonUI*> out;
  for (const auto* h : {&easyStar, &normalStar, &hardStar})
    if (StageMapButtonUI* b = h->Get()) out.push_back(b);
  return out;
}

void PopupStageMap::SetData(const std::any& data) {
  const PopupStageMapData* given = std::any_cast<PopupStageMapData>(&data);
  if (!given) {
    Log::Warning("[Map] The stage popup was opened without its stage");
    return;
  }
  engine::Button* adButton = buttonPlayAds.Get();
  if (adButton && adButton->gameObject()->activeSelf()) StartReel();
  mapData = *given;
  const int level = mapData.Level;
  const int cleared = static_cast<int>(DataUtility::RoammingData().MapUserRomaingData().GetDifficultyCurrent(level));
  // A cleared value of 0 gives 1 star and selects 1; 2 gives 3 stars and still selects 2, because
  // the clamp keeps the cast within the three difficulties. A value of -1 gives 0 stars and
  // selects 0.
  const int stars = cleared + 1;
  // The next difficulty to beat; Hard stays once beaten.
  difficultySelected = static_cast<DifficultyType>(std::clamp(cleared + 1, 0, 2));
  auto select = [self = engine::Handle<PopupStageMap>(this)](DifficultyType d) {
    if (PopupStageMap* p = self.Get()) p->HandleOnClick(d);
  };
  for (StageMapButtonUI* b : Buttons()) b->SetData(stars, difficultySelected, level, select, select);
  ReloadReward();
  // All four conditions must hold: a scroller to spin, nothing claimed in this opening, an advert
  // ready, and advert plays left.
  const bool adShown =
      scroller.Get() && !adGranted_ && AdsManager::Instance().IsRewardedAdReady() && AdPlaysLeft();
  if (adButton) adButton->gameObject()->SetActive(adShown);
  if (adShown) StartReel();
  if (engine::Text* t = textStage.Get())
    t->SetText(platform::UpperText(GameLocalize::GetText("STAGE") + " " + std::to_string(level)));
  if (UIStageLeaderBoard* board = stageLeaderBoard.Get()) {
    board->SetData(GameModeType::Campaign, level, difficultySelected);
    // A hidden board only gets its new stage here; its rows are loaded when it is shown.
    if (board->IsShowing()) board->LoadData();
  }
}

void PopupStageMap::StartReel() {
  engine::RecyclingListView* list = scroller.Get();
  if (!list) return;
  // Cleared before the source is set or reloaded, since the cell count reads it and would
  // otherwise still be 0 from the last deactivation.
  reelCleared_ = false;
  // The source is given once per popup. Its callbacks read the static rewards each time they run,
  // so a newly drawn reel needs a Reload, not a new source.
  if (!sourceSet_) {
    sourceSet_ = true;
    auto self = engine::Handle<PopupStageMap>(this);
    list->SetDataSource({[self] {
                           PopupStageMap* p = self.Get();
                           return p && !p->reelCleared_ && rewards ? static_cast<int>(rewards->size()) : 0;
                         },
                         [](int) { return kCellSize; },
                         [](engine::GameObject& cell, int i) {
                           UIMapRewardItem* view = cell.GetComponent<UIMapRewardItem>();
                           // The index is checked against the current list, which may have been
                           // replaced since the cells were laid out.
                           if (view && rewards && i >= 0 && static_cast<size_t>(i) < rewards->size())
                             view->SetData((*rewards)[static_cast<size_t>(i)]);
                         }});
  } else {
    list->Reload();
  }
  // SetData can start the reel twice in one call, so the earlier timer is dropped first; two would
  // push the reel out of step. Spins come 2 seconds after the start and then every 2.5 seconds.
  CancelInvoke(kSpinTag);
  InvokeRepeating(kSpinTag, [self = engine::Handle<PopupStageMap>(this)] {
    if (PopupStageMap* p = self.Get()) p->IEShowReward();
  }, kFirstSpin, kSpinEvery);
}

void PopupStageMap::IEShowReward() {
  engine::RecyclingListView* list = scroller.Get();
  engine::ScrollRect* scroll = list ? list->scrollRect() : nullptr;
  if (!scroll) return;
  // Spun toward the end with room to travel, so each spin shows other cells.
  const float speed = scroll->horizontalNormalizedPosition() > 0.5f ? kSpinSpeed : -kSpinSpeed;
  // At a position of 0.8 the speed is +500, at 0.5 or below it is -500.
  scroll->SetVelocity({speed, 0.0f});
}

// A reel already held is kept, so a caller that wants a new one must reset the rewards first. When
// the asset does not load, an empty list is stored, not nullopt.
void PopupStageMap::ReloadReward() {
  if (rewards) return;
  Log::Info("[Map] Reload reward");
  std::vector<BaseItem> drawn;
  if (RewardConfigAsset* asset = engine::Resources::Load<RewardConfigAsset>(PathObjectConstants::RewardConfigData()))
    for (const RandomItem& item : asset->PlayAdsRewards().RandomRewards(ConfigConstants::NumberRandomRewardPlayAds))
      drawn.push_back(static_cast<const BaseItem&>(item));
  rewards = std::move(drawn);
}

std::optional<BaseItem> PopupStageMap::GetRewardShowCurrent() const {
  engine::RecyclingListView* list = scroller.Get();
  if (!rewards || !list || list->shownCount() == 0) return std::nullopt;
  auto* reel = dynamic_cast<engine::RectTransform*>(list->transform());
  engine::ScrollRect* scroll = list->scrollRect();
  if (!reel || !scroll || !scroll->content()) return std::nullopt;
  // Both centres are taken in screen space, so the scroll offset is already part of the distance.
  const engine::Vector2 centre = reel->ScreenRect().center();
  const UIMapRewardItem* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const UIMapRewardItem* cell : scroll->content()->gameObject()->GetComponentsInChildren<UIMapRewardItem>()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(cell->transform());
    // Inactive cells are passed over, so a hidden one lying near the centre cannot win.
    if (!rect || !cell->gameObject()->activeInHierarchy()) continue;
    const float d = (rect->ScreenRect().center() - centre).magnitude();
    // The strict comparison keeps the first cell found when two are equally far away.
    if (d < bestDistance) {
      bestDistance = d;
      best = cell;
    }
  }
  if (!best) return std::nullopt;
  return best->Data();
}

bool PopupStageMap::IsLeaderBoardShowing() const {
  const UIStageLeaderBoard* board = stageLeaderBoard.Get();
  return board && board->IsShowing();
}

void PopupStageMap::HandleOnClick(DifficultyType difficulty) {
  for (StageMapButtonUI* b : Buttons()) b->UpdateStateSelect(difficulty);
  difficultySelected = difficulty;
  if (UIStageLeaderBoard* board = stageLeaderBoard.Get()) {
    board->SetData(GameModeType::Campaign, mapData.Level, difficulty);
    if (board->IsShowing()) board->LoadData();
  }
}

void PopupStageMap::HandleOnClickLeaderBoard() {
  UIStageLeaderBoard* board = stageLeaderBoard.Get();
  if (!board) return;
  // Showing it enables the board, which loads its rows.
  if (board->IsShowing())
    board->TriggerHide();
  else
    board->TriggerShow();
  // Runs after the toggle, because PlaceContent reads the board's new state to choose between -290
  // and 0.
  PlaceContent();
}

void PopupStageMap::OnClickPlay() {
  // The difficulty is read when the callback runs, not at the click.
  Close([self = engine::Handle<PopupStageMap>(this)] {
    PopupStageMap* p = self.Get();
    if (p && p->mapData.OnClickPlay) p->mapData.OnClickPlay(p->difficultySelected);
  });
}

void PopupStageMap::OnClickPlayAds() {
  // One advert at a time, and one reward per opening.
  if (adPending_ || adGranted_) return;
  const std::optional<BaseItem> reward = GetRewardShowCurrent();
  // With no cell to win, the battle action runs at once, without an advert or a reward.
  if (!reward) {
    if (mapData.OnClickPlayAds) mapData.OnClickPlayAds(difficultySelected);
    return;
  }
  GameAnalytics::Instance().AdsImpression("reward_video", AnalyticsConstants::popup_stage);
  // Set before the advert is requested, so that an answer given during the call itself can still
  // clear it.
  adPending_ = true;
  // The reward is copied at the click, so the reel may spin on or be redrawn during the advert
  // without changing what is granted.
  AdsManager::Instance().ShowRewardedAd([self = engine::Handle<PopupStageMap>(this), r = *reward](AdsCallbackType result) {
    AdsManager::Instance().LoadRewardAds();
    PopupStageMap* p = self.Get();
    if (p) p->adPending_ = false;
    // Any other result costs no play and leaves the reel as it was; the pending flag is already
    // down, so the button can be tried again.
    if (result != AdsCallbackType::Finished) return;
    GameAnalytics::Instance().AdsComplete("reward_video", AnalyticsConstants::popup_stage);
    AdUserRoammingData& ads = DataUtility::RoammingData().AdUserRoammingData();
    // From here to the redraw nothing needs the popup, so a finished advert still pays when the
    // popup has gone.
    ads.SetNumberWatchAdPlayRemain(ads.NumberWatchAdPlayRemain() - 1);
    DataUtility::AddData(r, AnalyticsConstants::popup_stage, true);
    // Must come before ReloadReward, which returns early while a reel is held.
    rewards.reset();
    ReloadReward();
    if (p) {
      p->adGranted_ = true;
      if (engine::Button* b = p->buttonPlayAds.Get()) b->SetInteractable(false);
    }
    PopupMessageData message(PopupMessageType::Reward, GameLocalize::GetText("ui/rewards_name"), "", "", "",
                             GameLocalize::GetText("ui/play"), {}, [self] {
                               PopupStageMap* popup = self.Get();
                               if (!popup || !popup->mapData.OnClickPlayAds) return;
                               // The battle starts one second after the message's button.
                               // OnDeactivated cancels this tag, so closing the popup within that
                               // second drops the start.
                               popup->Invoke(kStartTag, [self] {
                                 PopupStageMap* again = self.Get();
                                 if (again && again->mapData.OnClickPlayAds)
                                   again->mapData.OnClickPlayAds(again->difficultySelected);
                               }, kStartAfterReward);
                             });
    message.items = {r};
    if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
      setup->ShowPanel(PanelType::PopupMessage, message);
  });
}
