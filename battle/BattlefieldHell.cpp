// The hell half of the battlefield controller: endless nights of shuffled waves against the player's
// castle, growing stronger past the configured nights, with a chance of a reward after each.
#include <algorithm>
#include <memory>

#include "abilities/TroopEnamelStyle.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/PopupDefeatData.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopWarrior.h"
#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/SceneNameConstants.h"
#include "core/AnalyticsConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/HellModeAsset.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "screens/PopupRewardAds.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "services/GameServicesWrapper.h"
#include "platform/localisation/TextCase.h"

using engine::Vector3;

namespace {
// Handler keys on the hit-point-zero events. Each registration below removes its key before
// adding, so the same unit doesn't carry the handler twice under that key.
constexpr const char* kHellEnemyKey = "BattlefieldController.HellEnemy";
constexpr const char* kHellResultKey = "BattlefieldController.HellResult";

// Battle rolls (wave order, spawn spacing, enemy stats) draw from the simulation stream; reward
// and advert rolls draw from the other one. Keep a new roll on the stream that matches its
// purpose.
engine::RandomStream& Sim() { return engine::Random::Simulation(); }
engine::RandomStream& Rewards() { return engine::Random::Rewards(); }

std::string Upper(std::string_view text) { return platform::UpperText(text); }

// Goes through GameSetup when there is one and straight to the engine otherwise. CurrentTimeScale
// picks its source the same way, so a scale saved with one can be restored with the other.
void SetTimeScale(float scale) {
  if (GameSetup* setup = GameSetup::Instance()) setup->SetTimeScale(scale);
  else engine::Time::SetTimeScale(scale);
}

float CurrentTimeScale() {
  if (GameSetup* setup = GameSetup::Instance()) return setup->TimeScale();
  return static_cast<float>(engine::Time::timeScale());
}

// Without a setup menu manager the message is dropped silently, and its button actions then never
// run.
void ShowSetupMessage(const PopupMessageData& data) {
  if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
    setup->ShowPanel(PanelType::PopupMessage, data);
}

void OpenLoadingPanel() {
  if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(0.0f, false);
}

// Needs both an advert that is ready and a player who hasn't removed adverts.
bool InterstitialAllowed() {
  return AdsManager::Instance().IsInterstitialAdReady() &&
         !DataUtility::RoammingData().Setting().IsRemovedAds();
}
}  // namespace

const HellModeAsset* BattlefieldController::HellAsset() {
  return BaseData::Instance().GetDataFromResources<HellModeAsset>(PathObjectConstants::GetHellModeSetting(), true);
}

// The thresholds are exclusive: 9 gives band 0, 10 and 49 give 1, 50 gives 2, 100 gives 3. The
// result indexes the asset's reward table, so the caller checks it against the table's size.
int BattlefieldController::HellRewardBand(int night) {
  return night < 10 ? 0 : night < 50 ? 1 : night < 100 ? 2 : 3;
}

// Takes the zero-based night. With 10 configured nights, night 9 gives 0, night 10 gives -1, night
// 11 gives 0 and night 12 gives 1.
int BattlefieldController::HellGrowthStep(int night, int configuredNights) {
  return night >= configuredNights ? night - configuredNights - 1 : 0;
}

// Runs the whole mode as one endless loop: intro, castle handler, shuffled waves, wait for the
// last enemy to die, reward, next night. The loop itself has no defeat exit; the castle's death
// handler opens the result from outside it.
engine::Routine BattlefieldController::LoadHellStage(int index) {
  co_await engine::NextFrame{};
  SpawnDeadDeer(true, false);
  const HellModeAsset* asset = HellAsset();
  if (!asset || asset->nights.empty()) {
    Log::Error("[Battle] The hell asset is missing or has no nights");
    ShowHellResult();
    co_return;
  }
  // curNight is zero-based and equals the nights already survived: index 1 starts at 0, and the
  // title adds 1 back for display.
  SetCurNight(index - 1);
  const int nights = static_cast<int>(asset->nights.size());
  // A start beyond the table uses the last configured night: with 10 nights, index 15 gives
  // curNight 14, clamped to entry 9. The waves are copied, so the asset stays untouched.
  std::vector<WaveScenario> waves = asset->nights[static_cast<size_t>(std::clamp(CurNight(), 0, nights - 1))].waves;
  SetUpPlayerSide("", asset->playertFoods, asset->playerTroops);

  while (true) {
    std::string title = GameLocalize::StringFormat("{0} {1}", Upper(GameLocalize::GetText("NIGHT")), CurNight() + 1);
    co_await ShowStageIntro(std::move(title), GameLocalize::GetText("HELLMODE_1_INTROHEADER"),
                            GameLocalize::GetText("HELLMODE_1_INTROBODY"), {});

    TeamManager* bot = BotTeamManager();
    TeamManager* player = PlayerTeamManager();
    // The intro may have taken a while, so the sides are fetched after it and the routine ends if
    // either is gone.
    if (!bot || !player) co_return;
    bot->InitializeCastle("", 0.0f, 0, {}, 0, false);
    // The handler holds a handle rather than a raw pointer, because the castle's event may fire
    // after this controller is gone.
    engine::Handle<BattlefieldController> self(this);
    if (Castle* castle = player->MainCastle()) {
      castle->CbOnHitPointZero.Remove(kHellResultKey);
      castle->CbOnHitPointZero.Add(kHellResultKey, [self](Unit*) {
        if (BattlefieldController* c = self.Get()) c->ShowHellResult();
      });
    }
    // The shuffle works on a copy, so `waves` keeps the configured order. Past the last configured
    // night it is reused, with a new shuffle each time.
    std::vector<WaveScenario> shuffled = waves;
    ReshuffleWaves(shuffled);
    // Shared with the death handlers, so a late death still finds a valid counter even if this
    // routine has ended.
    auto alive = std::make_shared<int>(0);
    std::vector<engine::Handle<Troop>> living;

    for (const WaveScenario& wave : shuffled) {
      co_await engine::WaitSeconds(wave.delayedSpawnTime);
      std::vector<engine::Handle<TroopWarrior>> warriors;
      for (AllTroopName name : wave.troops) {
        // A failed spawn is neither counted nor listed; counting it would leave the wait at the
        // end of the night stuck above zero.
        if (Troop* enemy = SpawnHellEnemy(name, *asset)) {
          ++*alive;
          enemy->CbOnHitPointZero.Remove(kHellEnemyKey);
          enemy->CbOnHitPointZero.Add(kHellEnemyKey, [alive](Unit*) { --*alive; });
          living.emplace_back(enemy);
          if (auto* w = dynamic_cast<TroopWarrior*>(enemy)) warriors.emplace_back(w);
        }
        // A random gap of up to about 0.15 seconds of game time keeps a wave from appearing all at
        // once.
        co_await engine::WaitSeconds(Sim().value() * 0.15);
        // Runs after every spawn, since each newcomer can change the posts of the wave's earlier
        // warriors.
        ReformBotWarriors(warriors);
      }
      co_await engine::WaitSeconds(wave.delayedPushTime);
      // `living` spans the whole night, so survivors of earlier waves are ordered to attack again
      // along with this wave. Handles of enemies already gone resolve to null and are skipped.
      for (auto& h : living)
        if (Troop* t = h.Get(); t && t->IsAlive()) t->SetCurrentBehaviour(TroopBehaviours::Attack);
    }
    // The raw pointer is valid here because this routine's own `alive` keeps the counter alive
    // while it waits. A night in which nothing spawned passes at once.
    co_await engine::WaitUntil([count = alive.get()] { return *count <= 0; });

    // Comes before the night advances, so the reward band is that of the night just beaten: the
    // tenth night has curNight 9 and still falls in band 0.
    co_await HellNightReward(*asset);

    SetCurNight(CurNight() + 1);
    // Past the table the last waves stay in place, and the difficulty then comes from
    // SpawnHellEnemy's growth.
    if (CurNight() < nights) waves = asset->nights[static_cast<size_t>(CurNight())].waves;
    // The score is the number of nights survived, so it is compared after the increment. The flag
    // stays set for the rest of the battle and reaches the defeat dialog.
    if (GameServicesWrapper::BestScoreHellMode() < CurNight()) {
      GameServicesWrapper::SetBestScoreHellMode(CurNight());
      newBestHellModeScore = true;
      Log::Info("NEW BEST SCORE IS RECORDED : " + std::to_string(CurNight()));
    }
  }
}

// Builds one bot enemy from its configured stats, varied and strengthened by the current night.
// Returns null when the bot side or unit manager is gone or the spawn fails, which the caller must
// check.
Troop* BattlefieldController::SpawnHellEnemy(AllTroopName name, const HellModeAsset& asset) {
  TeamManager* bot = BotTeamManager();
  UnitManager* units = UnitManager::Instance();
  if (!bot || !units) return nullptr;
  const Vector3 position = RandomPointInBotFormation(GetFormationGrid(BOT_TEAM), bot);
  UnitBattleStats stats = GameDataUtility::LoadCharactersConfig(AllTroopNames::Name(name)).battleStats;
  // Shifts speed by up to half a unit either way, with a floor of 1: a base of 3 lands between 2.5
  // and 3.5, while 1.2 can't drop below 1.
  stats.movementSpeed = std::max(1.0f, stats.movementSpeed + Sim().value() - 0.5f);
  const int configured = static_cast<int>(asset.nights.size());
  if (CurNight() >= configured) {
    const float k = static_cast<float>(HellGrowthStep(CurNight(), configured));
    // Damage and health are drawn separately, as percent per growth step. A draw of 20 at step 3
    // multiplies by 1 + 20 × 3 / 100 = 1.6.
    const float dD = Sim().Range(asset.minDamageMultiplier, asset.maxDamageMultiplier);
    const float dH = Sim().Range(asset.minHealthMultiplier, asset.maxHealthMultiplier);
    stats.attackDamage *= 1.0f + dD * k / 100.0f;
    stats.hitPoint *= 1.0f + dH * k / 100.0f;
  }
  // Decides whether this enemy casts at all: about 10% of enemies on the first night get a spell
  // chance of 30, 50% on the fifth, and practically all from the tenth on.
  const float spellChance = Sim().value() < static_cast<float>(CurNight() + 1) / 10.0f ? 30.0f : 0.0f;
  Troop* troop = units->SpawnTroopStandard(AllTroopNames::Name(name), static_cast<uint8_t>(BOT_TEAM), position,
                                           engine::Quaternion::LookRotation(Vector3::left()), stats, {}, 0,
                                           spellChance, TroopEnamelStyle::None, true, false, 0);
  // Enemies hold their posts until the wave's push delay has passed, when LoadHellStage switches
  // them to attack.
  if (troop) troop->SetCurrentBehaviour(TroopBehaviours::Defense);
  return troop;
}

// Returns at once when nothing is won; otherwise holds the night loop until the player has
// answered and the item is granted.
engine::Routine BattlefieldController::HellNightReward(const HellModeAsset& asset) {
  const int band = HellRewardBand(CurNight());
  // A band past the table gives nothing rather than reading beyond it.
  if (band >= static_cast<int>(asset.nightRewards.size())) co_return;
  NightReward reward = asset.nightRewards[static_cast<size_t>(band)];
  // A percentage: 20 points with a multiplier of 2 give 40, so a roll of 39 wins and a roll of 40
  // doesn't.
  const int rate = reward.items.Point() * GameRemoteConfig::Instance().CampaignEndlessRewardMultiplier();

  if (Rewards().Range(0, 100) >= rate) {
    // A second, separate roll decides on an advert after a night without a reward. The routine
    // doesn't wait for it to end.
    if (Rewards().Range(0, 100) < reward.InterstitialAdsRate && InterstitialAllowed()) {
      GameAnalytics::Instance().AdsImpression("interstitial", AnalyticsConstants::endless);
      // Copied because curNight may have moved on by the time the advert's callback logs it.
      const int night = CurNight();
      AdsManager::Instance().ShowInterstitial([night, rate](AdsCallbackType) {
        GameAnalytics::Instance().AdsComplete("interstitial", AnalyticsConstants::endless);
        AdsManager::Instance().LoadInterstitialAds();
        Log::Info("curNight: " + std::to_string(night) + ", rate: " + std::to_string(rate) + ", show InterstitialAds");
      });
    }
    co_return;
  }

  Log::Info("Consider for reward rate: " + std::to_string(rate) + " %");
  std::optional<RandomItem> drawn = reward.items.RandomReward();
  if (!drawn) co_return;
  const BaseItem item = *drawn;
  needSaveWhenPause = true;

  // Shared by the panel and advert callbacks, which may run after this routine is gone.
  auto state = std::make_shared<HellRewardState>();
  // Must be read before the panel sets the scale to 0, or the game would be restored to a
  // standstill.
  state->savedScale = CurrentTimeScale();
  state->multiplier = GameRemoteConfig::Instance().GetNumberAdsEndlessMultiplier();
  PanelController* panels = PanelController::Instance();
  ::PopupRewardAds* popup = panels ? panels->PopupRewardAds() : nullptr;
  engine::Handle<BattlefieldController> self(this);

  // Closes the panel, grants the item (times `times`) and confirms a second of game time later; the game
  // resumes here unless an advert still covers it (its end resumes it).
  auto finish = [self, state, item](int times, bool resume = true) {
    if (resume) SetTimeScale(state->savedScale);
    if (PanelController* p = PanelController::Instance())
      if (::PopupRewardAds* r = p->PopupRewardAds()) r->Close();
    // Scales a copy, as the captured item is constant: quantity 5 with `times` 3 grants 15.
    BaseItem granted = item;
    granted.SetQuantity(item.Quantity() * times);
    DataUtility::AddData(granted, AnalyticsConstants::endless, true);
    // The delay needs a live controller. If it is gone, the confirmation is set directly.
    if (BattlefieldController* c = self.Get())
      c->Invoke("HellRewardConfirmed", [state] { state->confirmed = true; }, 1.0);
    else
      state->confirmed = true;
  };
  auto onContinue = [state, finish] {
    // `answered` lets just one path grant the item, however many taps or callbacks arrive.
    if (state->answered) return;
    state->answered = true;
    // Asked once and kept, so that showing the advert and leaving the game stopped depend on the
    // same answer.
    const bool advert = InterstitialAllowed();
    if (advert) {
      GameAnalytics::Instance().AdsImpression("interstitial", AnalyticsConstants::endless);
      AdsManager::Instance().ShowInterstitial([state](AdsCallbackType) {
        GameAnalytics::Instance().AdsComplete("interstitial", AnalyticsConstants::endless);
        AdsManager::Instance().LoadInterstitialAds();
        SetTimeScale(state->savedScale);
      });
    }
    finish(1, !advert);
  };
  auto onWatch = [state, finish] {
    if (state->answered) return;
    // With no rewarded advert ready, watching counts as continuing and grants the single amount.
    if (!AdsManager::Instance().IsRewardedAdReady()) {
      state->answered = true;
      finish(1);
      return;
    }
    GameAnalytics::Instance().AdsImpression("reward_video", AnalyticsConstants::endless);
    AdsManager::Instance().ShowRewardedAd([state, finish](AdsCallbackType result) {
      AdsManager::Instance().LoadRewardAds();
      // An unfinished advert leaves `answered` false, so the refreshed panel can still be used to
      // continue or try again.
      if (result != AdsCallbackType::Finished) {
        if (PanelController* p = PanelController::Instance())
          if (::PopupRewardAds* r = p->PopupRewardAds()) r->Refresh();
        return;
      }
      // Checked again because the reward may have been settled while the advert was running.
      if (state->answered) return;
      state->answered = true;
      GameAnalytics::Instance().AdsComplete("reward_video", AnalyticsConstants::endless);
      // The multiplier is the extra amount on top of the item itself: 2 grants three times the
      // quantity, the same factor the panel was given.
      finish(state->multiplier + 1);
    });
  };

  if (!popup) {
    // Without the panel the reward is granted as if continued.
    onContinue();
  } else {
    popup->Open();
    SetTimeScale(0.0f);
    popup->SetData(state->multiplier + 1, {item}, onContinue, onWatch);
  }
  co_await engine::WaitUntil([s = state.get()] { return s->confirmed; });
}

void BattlefieldController::ShowHellResult() {
  // Keeps the result to one per battle. The flag is set before anything else, so a second call,
  // say from the castle's death, returns here. The overload taking a count has no such guard.
  if (isEndGame) return;
  isEndGame = true;
  StopTimeoutEndGame();
  ShowHellResult(CurNight());
}

void BattlefieldController::ShowHellResult(int survivedNights) {
  Log::Info("HELL SURVIVED NIGHTS: " + std::to_string(survivedNights));
  GameAnalytics::Instance().EndlessEnd(std::to_string(StageIndex), timeElapsed, survivedNights);
  // Read before the delayed freeze, so the dialog's actions can restore the player's speed before
  // leaving the scene.
  const float savedScale = CurrentTimeScale();
  // The delay is longer at high speed because it counts game time: 6 seconds at double speed last
  // 3 real seconds, against 2 at normal speed.
  Invoke("HellResultFreeze", [] { SetTimeScale(0.0f); }, savedScale >= 2.0f ? 6.0 : 2.0);

  auto again = [savedScale] {
    // With no hell runs left, the offer to play again becomes a warning whose Yes leads to the
    // menu.
    if (DataUtility::RoammingData().MapUserRomaingData().NumberRemainHellMode() <= 0) {
      PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("WARNING"),
                            GameLocalize::GetText("ui/not_play_hell_notice") + ". " +
                                GameLocalize::GetText("WARN_ENDGAME_MSG"));
      data.onClickYes = [savedScale] {
        SetTimeScale(savedScale);
        OpenLoadingPanel();
        engine::SceneManager::LoadScene(SceneNameConstants::Menu);
      };
      ShowSetupMessage(data);
      return;
    }
    if (!PanelController::Instance()) return;
    PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("WARNING"),
                          GameLocalize::GetText("ui/restart_campaign"));
    data.onClickYes = [savedScale] {
      SetTimeScale(savedScale);
      OpenLoadingPanel();
      engine::SceneManager::LoadScene(SceneNameConstants::Battle);
      MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
      // A run is spent when the restart is confirmed, not when the dialog opens: 2 remaining
      // become 1, and the save is requested right after.
      map.SetNumberRemainHellMode(map.NumberRemainHellMode() - 1);
      DataUtility::RequestSaveRoamingData(false);
    };
    ShowSetupMessage(data);
  };
  auto cont = [savedScale] {
    SetTimeScale(savedScale);
    OpenLoadingPanel();
    engine::SceneManager::LoadScene(SceneNameConstants::Menu);
  };
  if (BattleSceneManager* menus = BattleSceneManager::Instance())
    menus->ShowPanel(PanelType::PopupDefeat,
                     std::any(PopupDefeatData(true, {}, again, cont, GameServicesWrapper::BestScoreHellMode(),
                                              newBestHellModeScore, GameLocalize::GetText("NIGHT"),
                                              GameLocalize::GetText("NIGHTS"))));
  // Posted whether or not the dialog could be shown, with the survived nights as its payload.
  EventDispatcher::Instance().PostEvent(this, EventID::CompleteGame, std::any(survivedNights));
  DataUtility::RequestSaveRoamingData(true);
}
