// The Olympus coin hunt and the endless hell nights, each from the static selection to its result:
// the daily coin cap, the golden enemies' coins and their payment, the nights that grow stronger past
// the configured ones, the night rewards with their ad multiplier, and the best scores kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "CampaignFixture.h"
#include "battle/managers/CollectableCoinObject.h"
#include "battle/ui/PopupDefeat.h"
#include "battle/ui/PopupOlympusResult.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/FakeAds.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "screens/PanelOlympus.h"
#include "screens/PopupRewardAds.h"
#include "services/AdsManager.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "services/GameServicesWrapper.h"
#include "tests/support/TempContent.h"
#include "tournament/PopupTournamentResult.h"
#include "tournament/TournamentController.h"
#include "tournament/TournamentManager.h"

namespace battletest {
namespace {

// Olympus: one wave of five swordmen (population 1), 12 coins a day, a leader who comes too late to
// matter. Hell: two nights of two swordmen, growing 10 % a night past them, every night paying 50 coins.
constexpr const char* kOlympus = R"({
  "stages": [{"coinPerDay": 12, "playerDefaultFood": 100, "playerDefaultTroops": [], "leader": "Zeus",
              "leaderSpawnDelayRange": [500, 500],
              "waveScenarios": [{"delayedSpawnTime": 0.5, "delayedPushTime": 0.5, "troops": [1, 1, 1, 1, 1]}]}],
  "attackDamageScale": 2, "attackTimeScale": 1.25, "hitPointScale": 2, "speedScale": 0.1, "speedMin": 1.1})";
constexpr const char* kHell = R"({
  "playerTroops": [], "playertFoods": 100,
  "nights": [{"waves": [{"delayedSpawnTime": 0.5, "delayedPushTime": 0.5, "troops": [1, 1]}]},
             {"waves": [{"delayedSpawnTime": 0.5, "delayedPushTime": 0.5, "troops": [1, 1]}]}],
  "minDamageMultiplier": 10, "maxDamageMultiplier": 10, "minHealthMultiplier": 10, "maxHealthMultiplier": 10,
  "nightRewards": [{"InterstitialAdsRate": 0, "items": {"00": [{"00": 0, "01": 50, "02": 0, "10": 1}], "01": 100}}]})";

class ModeBattleTest : public CampaignFixture {
 protected:
  ModeBattleTest() {
    extraCastles = {"TavrinHorse"};
    withCoinTemplate = true;
  }

  void SetUp() override {
    CampaignFixture::SetUp();
    UseFixturesWithDialogs("mode-battle", {"PopupOlympusResult", "PopupDefeat", "PopupTournamentResult"});
    WriteContent("OlympusLevelsData.json", kOlympus);
    WriteContent("HellModeSetting.json", kHell);

    remote = std::make_shared<platform::FakeRemoteConfig>();
    remote->SetValue(GameRemoteConfig::kCampaignEndlessRewardMultiplier, "1");
    remote->SetValue(GameRemoteConfig::kCampaignEndlessAdsMultiplier, "2");
    remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
    GameRemoteConfig::Instance().SetBackend(remote);
    GameRemoteConfig::Instance().Init(true);
    ASSERT_TRUE(remote->CompleteFetch(true));
    ads = std::make_shared<platform::FakeAds>();
    AdsManager::Instance().SetSdk(ads);
    // This scene has no root object to register the mediation adapter: register it over the fake here.
    AdsManager::Instance().Init();

    NewBattleScene({"Olympus_00", "Hell_01", "Menu", "Battle"},
                   {{PanelType::PopupOlympusResult, "PopupOlympusResult"},
                    {PanelType::PopupDefeat, "PopupDefeat"},
                    {PanelType::PopupTournamentResult, "PopupTournamentResult"}});
  }

  void TearDown() override {
    TournamentManager::Instance() = TournamentManager();
    AdsManager::Instance().SetSdk(nullptr);
    GameRemoteConfig::Instance().Reset();
    DataUtility::Unload();
    DropTempContent();
    CampaignFixture::TearDown();
  }

  BattlefieldController* Start(GameModeType mode, int stage) {
    BattlefieldController::ModeIndex = static_cast<int>(mode);
    BattlefieldController::StageIndex = stage;
    BattlefieldController::DifficultyIndex = -1;
    engine::GameObject* go = engine::GameObject::Create("BattlefieldController");
    go->SetActive(false);
    auto* c = go->AddComponent<BattlefieldController>();
    c->playerTeamManager = player;
    c->botTeamManager = bot;
    c->deadDeerSpawnPos.emplace_back(Child(go, "Deer", {-20, 0, 3})->transform());
    go->SetActive(true);
    controller = c;
    // A battle that cannot be built leaves the scene, and the controller with it.
    engine::Handle<BattlefieldController> alive(c);
    StepUntil([&] { return !alive || alive->IsStarted(); }, 10);
    Step(2);  // the mode's loader waits a frame before it sets the sides up
    return alive.Get();
  }

  // A panel controller with the reward-ads panel the night rewards open.
  PopupRewardAds* MakeRewardPanel() {
    engine::GameObject* panels = engine::GameObject::Create("PanelController");
    panels->AddComponent<engine::RectTransform>();
    panels->AddComponent<engine::Canvas>();
    auto* pc = panels->AddComponent<PanelController>();
    engine::GameObject* go = engine::GameObject::Create("RewardAds");
    go->transform()->SetParent(panels->transform(), false);
    go->SetActive(false);
    auto* offer = go->AddComponent<PopupRewardAds>();
    engine::GameObject* cont = engine::GameObject::Create("Continue");
    cont->transform()->SetParent(go->transform(), false);
    offer->continueButton = cont->AddComponent<engine::Button>();
    engine::GameObject* watch = engine::GameObject::Create("Watch");
    watch->transform()->SetParent(go->transform(), false);
    offer->watchButton = watch->AddComponent<engine::Button>();
    pc->popupRewardAds = offer;
    return offer;
  }

  // Steps until the predicate holds; false when it still does not after `maxFrames`.
  template <class F>
  bool Within(F&& done, int maxFrames) {
    StepUntil(done, maxFrames);
    return done();
  }

  std::vector<Troop*> Enemies() { return manager->FindTroopsAll(BattlefieldController::BOT_TEAM); }
  void KillEnemies() {
    for (Troop* t : Enemies()) t->TakeDamage(nullptr, 1e9f, 0.0f, false);
    Step(2);
  }
  // Every coin now lying on the field, as the player's troops would pick them up.
  int PickUpCoins(int most) {
    int picked = 0;
    for (CollectableCoinObject* coin : engine::FindObjectsOfType<CollectableCoinObject>()) {
      if (picked == most || !coin->CbOnTroopPickup) continue;
      coin->CbOnTroopPickup(nullptr);
      coin->CbOnTroopPickup = nullptr;
      ++picked;
    }
    return picked;
  }
  PlayerRoammingData& Save() { return DataUtility::RoammingData(); }

  std::shared_ptr<platform::FakeRemoteConfig> remote;
  std::shared_ptr<platform::FakeAds> ads;
};

TEST_F(ModeBattleTest, OlympusStopsAtTheDailyCapAndPaysThePickedCoins) {
  const int money = Save().Money();
  BattlefieldController* c = Start(GameModeType::Olympus, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(player->MainCastle(), nullptr);
  EXPECT_EQ(bot->MainCastle(), nullptr);
  EXPECT_EQ(c->MaxCoinDrop(), 12);

  // Five, five, then two: the spawner stops once the populations spawned reach the cap.
  for (int expected : {5, 10, 12}) {
    ASSERT_TRUE(Within([&] { return c->SpawnedCoinCount() == expected && Enemies().size() == 5u - (expected == 12) * 3u; }, 64 * 10))
        << expected;
    const UnitBattleStats sheet = GameDataUtility::LoadCharactersConfig("SwordMan").battleStats;
    for (Troop* t : Enemies()) {
      EXPECT_FLOAT_EQ(t->BaseBattleStats().hitPoint, sheet.hitPoint * 2.0f);
      EXPECT_FLOAT_EQ(t->BaseBattleStats().movementSpeed, 1.1f);  // never below the least speed
    }
    Step(64);
    EXPECT_EQ(c->SpawnedCoinCount(), expected);
    KillEnemies();
    // Each fallen enemy drops its population in coins; some are picked up before the end.
    EXPECT_EQ(PickUpCoins(expected == 12 ? 1 : 3), expected == 12 ? 1 : 3) << expected;
    EXPECT_EQ(BattlefieldController::isEndGame, expected == 12) << expected;
  }
  // The last enemy down ends the hunt: what was picked up by then is paid.
  EXPECT_EQ(c->CollectedCoin(), 7);
  Step(static_cast<int>(5.0 / kDt) + 8);
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(std::any_cast<bool>(completes->last));  // 6 beats the best of 0
  EXPECT_EQ(GameServicesWrapper::BestScoreGodMode(), 6);
  ASSERT_NE(PopupOlympusResult::Instance(), nullptr);
  EXPECT_EQ(PopupOlympusResult::Instance()->textCoin->text(), "6");
  EXPECT_EQ(Save().Money(), money + 6);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(0), 6);

  // The rewarded ad pays three times more without touching the cap.
  ads->rewardVideoReady = true;
  PopupOlympusResult::Instance()->OnWatchAds();
  ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
  EXPECT_EQ(Save().Money(), money + 6 + 18);
  EXPECT_EQ(PopupOlympusResult::Instance()->textCoin->text(), "24");
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(0), 6);
}

TEST_F(ModeBattleTest, OlympusWithNothingLeftTodayEndsAtOnceWithNoCoins) {
  PanelOlympus::SetMaxCoinDrop(0, 0);
  Start(GameModeType::Olympus, 0);
  EXPECT_TRUE(BattlefieldController::isEndGame);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(std::any_cast<bool>(completes->last));
  EXPECT_TRUE(Enemies().empty());
}

TEST_F(ModeBattleTest, HellNightsGrowPastTheTablePayTheirRewardsAndKeepTheBest) {
  PopupRewardAds* offer = MakeRewardPanel();
  const int money = Save().Money();
  BattlefieldController* c = Start(GameModeType::Hell, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CurNight(), 0);
  const float sheetHp = GameDataUtility::LoadCharactersConfig("SwordMan").battleStats.hitPoint;

  // Nights 1 and 2 are configured; the third is 10 % weaker (k = −1), the fourth plain, the fifth 10 %
  // stronger.
  const float growth[] = {1.0f, 1.0f, 0.9f, 1.0f, 1.1f};
  for (int night = 0; night < 5; ++night) {
    ASSERT_TRUE(Within([&] { return Enemies().size() == 2u; }, 64 * 10)) << night;
    EXPECT_EQ(c->CurNight(), night);
    for (Troop* t : Enemies()) EXPECT_NEAR(t->BaseBattleStats().hitPoint, sheetHp * growth[night], 1e-3f) << night;
    KillEnemies();
    // Every night pays 50 coins: the first on continue, the second after a finished ad (x3), the rest
    // on continue.
    ASSERT_TRUE(Within([&] { return offer->gameObject()->activeSelf(); }, 64)) << night;
    EXPECT_EQ(offer->XReward(), 3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    if (night == 1) {
      ads->rewardVideoReady = true;
      offer->watchButton->onClick.Invoke();
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
      ads->rewardVideoReady = false;
    } else if (night == 2) {
      // Continue with an interstitial: the game stays still until the advert has ended.
      ads->interstitialReady = true;
      offer->continueButton->onClick.Invoke();
      EXPECT_FALSE(offer->gameObject()->activeSelf());
      EXPECT_EQ(engine::Time::timeScale(), 0.0) << "not while the advert shows";
      Step(10);
      EXPECT_EQ(engine::Time::timeScale(), 0.0);
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Finished));
      ads->interstitialReady = false;
    } else {
      offer->continueButton->onClick.Invoke();
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_EQ(Save().Money(), money + 50 * (night + 1) + (night >= 1 ? 100 : 0)) << night;
    Step(80);  // confirmed a second later: the next night begins
    EXPECT_EQ(GameServicesWrapper::BestScoreHellMode(), night + 1);
  }

  Hit(player->MainCastle());
  Step(2);
  EXPECT_TRUE(BattlefieldController::isEndGame);
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(std::any_cast<int>(completes->last), 5);
  EXPECT_EQ(GameServicesWrapper::BestScoreHellMode(), 5);
  ASSERT_NE(PopupDefeat::Instance(), nullptr);
  EXPECT_NE(PopupDefeat::Instance()->textBestScore->text().find("5"), std::string::npos);
  Step(static_cast<int>(2.0 / kDt) + 4);
  EXPECT_EQ(engine::Time::timeScale(), 0.0);  // the result freezes the game 2 s after it opens
}

TEST_F(ModeBattleTest, HellBandsAndGrowthSteps) {
  struct Case {
    int night, band;
  } bands[] = {{0, 0}, {9, 0}, {10, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {5000, 3}};
  for (const Case& b : bands) EXPECT_EQ(BattlefieldController::HellRewardBand(b.night), b.band) << b.night;
  // Five configured nights: plain up to CurNight 4, then −1, 0, 1, 2.
  const int steps[] = {0, 0, 0, 0, 0, -1, 0, 1, 2};
  for (int night = 0; night < 9; ++night) EXPECT_EQ(BattlefieldController::HellGrowthStep(night, 5), steps[night]);
}

TEST_F(ModeBattleTest, AHellNightPastTheRewardTablePaysNothing) {
  PopupRewardAds* offer = MakeRewardPanel();
  const int money = Save().Money();
  BattlefieldController* c = Start(GameModeType::Hell, 11);  // ten nights already behind: band 1
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(Within([&] { return Enemies().size() == 2u; }, 64 * 10));
  KillEnemies();
  ASSERT_TRUE(Within([&] { return c->CurNight() == 11; }, 64 * 4));
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_EQ(Save().Money(), money);
}

// A side of a tournament: the horse, the hunter and a swordman, as a player record lists them.
std::vector<UnitRoammingData> Side() {
  std::vector<UnitRoammingData> units(3);
  units[0].prefabName = "TavrinHorse";
  units[1].prefabName = "Hunter";
  units[2].prefabName = "SwordMan";
  return units;
}

TEST_F(ModeBattleTest, ATournamentSideIsBuiltFromValidRecordsOnly) {
  BattlefieldController* c = Start(static_cast<GameModeType>(-1), 0);  // a battlefield that loads nothing
  ASSERT_NE(c, nullptr);
  struct Case {
    const char* what;
    std::function<void(std::vector<UnitRoammingData>&)> change;
  } refused[] = {
      {"no horse", [](auto& u) { u.erase(u.begin()); }},
      {"no hunter", [](auto& u) { u.erase(u.begin() + 1); }},
      {"unknown template", [](auto& u) { u[2].prefabName = "Dragon"; }},
      {"talent out of range", [](auto& u) { u[1].talentLevels = std::vector<int>{99}; }},
      {"horse in a troop costume", [](auto& u) { u[0].equipedCostume = 6; }},
  };
  for (const Case& r : refused) {
    std::vector<UnitRoammingData> units = Side();
    r.change(units);
    TeamManager* side = MakeTeam("Refused", 1, {-30, 0, 0}, engine::Vector3::right());
    EXPECT_FALSE(c->InitUnitTournament(side, units, 10)) << r.what;
    EXPECT_EQ(side->MainCastle(), nullptr) << r.what;
    EXPECT_TRUE(side->ManagedTroops().empty()) << r.what;
  }

  // A valid side starts with 500 food and three hunters, whatever its records say.
  TeamManager* side = MakeTeam("Valid", 2, {30, 0, 0}, engine::Vector3::left());
  ASSERT_TRUE(c->InitUnitTournament(side, Side(), 20));
  ASSERT_NE(side->MainCastle(), nullptr);
  EXPECT_EQ(side->MainCastle()->ManufacturedFoods(), 500);
  EXPECT_EQ(side->ManagedTroops().size(), 3u);
  for (Troop* t : side->ManagedTroops()) EXPECT_EQ(t->unitType, UnitType::Hunter);
}

TEST_F(ModeBattleTest, ATournamentEndsOnceWithItsRatingChange) {
  TournamentManager& tournament = TournamentManager::Instance();
  tournament.YourData.Elo = 1000;
  tournament.YourData.Units = Side();
  tournament.EnemyData.Elo = 1000;
  tournament.EnemyData.Units = Side();
  engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
  BattlefieldController* c = Start(GameModeType::Tournament, 0);
  ASSERT_NE(c, nullptr);
  Step(4);
  ASSERT_NE(player->MainCastle(), nullptr);
  ASSERT_NE(bot->MainCastle(), nullptr);
  EXPECT_TRUE(c->CanAI);

  Fell(bot->MainCastle());
  Fell(player->MainCastle());  // too late: the first end wins
  c->CompleteGame();
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(std::any_cast<TournamentResultType>(completes->last), TournamentResultType::Win);
  EXPECT_EQ(tournament.YourData.Elo, 1020);
  EXPECT_FALSE(c->CanAI);
  Step(40);
  ASSERT_NE(PopupTournamentResult::Instance(), nullptr);
  EXPECT_EQ(PopupTournamentResult::Instance()->textElo->text(), "20");
}

TEST_F(ModeBattleTest, ARefusedOpponentStartsNoMatchAndMovesNoRating) {
  TournamentManager& tournament = TournamentManager::Instance();
  tournament.YourData.Elo = 1000;
  tournament.YourData.Units = Side();
  tournament.EnemyData.Elo = 1000;
  tournament.EnemyData.Units = Side();
  tournament.EnemyData.Units[1].prefabName = "Hunter; DROP TABLE";
  engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
  Start(GameModeType::Tournament, 0);
  Step(4);
  EXPECT_TRUE(BattlefieldController::isEndGame);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(tournament.YourData.Elo, 1000);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
}

}  // namespace
}  // namespace battletest
