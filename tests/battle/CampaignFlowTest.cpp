// A campaign battle from the static selection to its one result: wins and losses by castle, time-out,
// the castle-less bot's waves, late bosses, the starting troops of a castle-less player, the reward
// booked once, and a selection that names no stage.
#include <gtest/gtest.h>

#include <cmath>

#include "CampaignFixture.h"
#include "battle/units/TroopGod.h"
#include "core/EventDispatcher.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"

namespace battletest {
namespace {

class CampaignFlowTest : public CampaignFixture {
 protected:
  // A fresh battle scene (engine, managers, sides) for the next battle of the same save.
  void NewBattleScene(uint64_t seed) {
    BattlefieldController::SetTeamManagers(nullptr, nullptr);
    Restart(seed);
    engine::SceneManager::RegisterScene("Level_00", [](engine::Scene&) {});
    BuildBattle(Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    completes = std::make_unique<EventCounter>(EventID::CompleteGame);
  }

  std::vector<Troop*> BotTroops() { return manager->FindTroopsAll(BattlefieldController::BOT_TEAM); }
  PlayerRoammingData& Save() { return DataUtility::RoammingData(); }
};

TEST_F(CampaignFlowTest, WinBooksTheRewardOnceAndClearsTheMap) {
  const int money = Save().Money();
  const int exp = Save().Exp();
  StartCampaign(1);
  ASSERT_NE(player->MainCastle(), nullptr);
  ASSERT_NE(bot->MainCastle(), nullptr);
  EXPECT_FALSE(BattlefieldController::isEndGame);
  EXPECT_EQ(manager->GetDeadDeerPool()->AllActiveObjects().size(), 3u);  // both sides and the centre

  Fell(bot->MainCastle());
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(LastWin());
  EXPECT_TRUE(BattlefieldController::isEndGame);
  EXPECT_EQ(Save().Money(), money + 100);  // the whole gold of a first win
  EXPECT_EQ(Save().Exp(), exp + 20);
  EXPECT_EQ(passPoints, std::vector<int>{3});
  MapUserRomaingData& map = Save().MapUserRomaingData();
  EXPECT_TRUE(map.IsUnlocked(DifficultyType::EASY, 1));
  EXPECT_EQ(map.MapUnlockedCurrent(), 1);
  EXPECT_TRUE(Save().IsUnitUnlocked(UnitType::Bowman));
  ASSERT_TRUE(Save().lastUnitsReleased.has_value());
  EXPECT_EQ(*Save().lastUnitsReleased, std::vector<int>{3});
  EXPECT_EQ(analytics->Of("event", "level_unlocked").size(), 1u);
  EXPECT_EQ(analytics->Of("event", "level_end").size(), 1u);
  EXPECT_EQ(Save().Analytics().CampaignWinStatics().GetNumberPlay(GameModeType::Campaign, DifficultyType::EASY, 1), 1);
  EXPECT_FALSE(Save().CanShowRating());  // map 1 is below the rating stage

  // The same map again: no experience, no pass point, no second unlock or release.
  NewBattleScene(kSeed + 1);
  const int exp2 = Save().Exp();
  StartCampaign(1);
  Fell(bot->MainCastle());
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Save().Exp(), exp2);
  EXPECT_EQ(passPoints, std::vector<int>{3});
  EXPECT_EQ(analytics->Of("event", "level_unlocked").size(), 1u);
  EXPECT_EQ(*Save().lastUnitsReleased, std::vector<int>{3});
  EXPECT_EQ(Save().Analytics().CampaignStatics().GetNumberPlay(GameModeType::Campaign, DifficultyType::EASY, 1), 2);
}

// Played out: three swordsmen pushed at a weak castle win the stage on their own.
TEST_F(CampaignFlowTest, TroopsPushedAtTheCastleWinTheStage) {
  StartCampaign(8);
  ASSERT_EQ(player->ManagedTroops().size(), 3u);
  player->SetArmyState(ArmyState::Attack, true);
  StepUntil([&] { return Results() > 0; }, static_cast<int>(120 / kDt));
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(LastWin());
  EXPECT_GT(BattlefieldController::timeElapsed, 5.0f);  // they had to walk there
}

TEST_F(CampaignFlowTest, ReplaysOfLaterMapsPayOnePassPoint) {
  StartCampaign(14);
  Fell(bot->MainCastle());
  EXPECT_TRUE(Save().CanShowRating());
  NewBattleScene(kSeed + 1);
  StartCampaign(14);
  Fell(bot->MainCastle());
  EXPECT_EQ(passPoints, (std::vector<int>{3, 1}));
}

TEST_F(CampaignFlowTest, PlayerCastleDownLoses) {
  const int money = Save().Money();
  StartCampaign(1);
  Save().SetCanShowRating(true);
  Fell(player->MainCastle());
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(LastWin());
  EXPECT_EQ(Save().Money(), money);
  EXPECT_FALSE(Save().MapUserRomaingData().IsUnlocked(DifficultyType::EASY, 1));
  EXPECT_FALSE(Save().CanShowRating());
  EXPECT_TRUE(passPoints.empty());
  // The bot castle falling behind the result changes nothing.
  Fell(bot->MainCastle());
  EXPECT_EQ(Results(), 1);
}

TEST_F(CampaignFlowTest, TwoEndsInOneFrameGiveOneResult) {
  StartCampaign(1);
  Hit(bot->MainCastle());
  Hit(player->MainCastle());
  Step(1);
  controller->CompleteGame();  // the time-out in the same frame
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(LastWin());  // the player's castle is stepped first, so its fall came first
  Step(5);
  EXPECT_EQ(Results(), 1);
}

// The time limit counts game time from the start routine, whatever the time scale.
TEST_F(CampaignFlowTest, TimeLimitLosesAtItsLimit) {
  for (double scale : {1.0, 1.75}) {
    SCOPED_TRACE(scale);
    NewBattleScene(kSeed);
    engine::Time::SetTimeScale(scale);
    StartCampaign(2);
    EXPECT_TRUE(controller->HasTimeout());
    const float started = BattlefieldController::timeElapsed;
    const int frames = StepUntil([&] { return Results() > 0; }, 20000);
    EXPECT_EQ(Results(), 1);
    EXPECT_FALSE(LastWin());
    const double gameTime = frames * kDt * scale;
    EXPECT_NEAR(gameTime, 90.0, 2 * kDt * scale);
    EXPECT_NEAR(BattlefieldController::timeElapsed - started, 90.0f, 3 * kDt * scale);
  }
}

TEST_F(CampaignFlowTest, AnEarlierEndStopsTheTimeout) {
  StartCampaign(2);
  Step(64);
  Fell(bot->MainCastle());
  EXPECT_FALSE(controller->HasTimeout());
  Step(static_cast<int>(100 / kDt));
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(LastWin());
}

TEST_F(CampaignFlowTest, PausedUnitsFreezeTheClock) {
  StartCampaign(2);
  manager->SetPause(true);
  const float before = BattlefieldController::timeElapsed;
  Step(64);
  EXPECT_EQ(BattlefieldController::timeElapsed, before);
  manager->SetPause(false);
  Step(64);
  EXPECT_NEAR(BattlefieldController::timeElapsed - before, 1.0f, 1e-4f);
}

TEST_F(CampaignFlowTest, CastleLessBotIsBeatenWhenItsWaveTroopsAreGone) {
  StartCampaign(3);
  EXPECT_EQ(bot->MainCastle(), nullptr);
  ASSERT_EQ(BotTroops().size(), 1u);  // the starting troop
  Troop* standing = BotTroops()[0];
  // The wave: 2 s, two troops a quarter to half a second apart, then the push after 1 s.
  const int frames = StepUntil([&] { return BotTroops().size() == 3; }, 1000);
  EXPECT_NEAR(frames * kDt, 2.25, 0.3);
  Step(static_cast<int>(2.0 / kDt));
  std::vector<Troop*> wave = BotTroops();
  ASSERT_EQ(wave.size(), 3u);
  for (Troop* t : wave) {
    if (t != standing) {
      EXPECT_EQ(t->CurrentBehaviour(), TroopBehaviours::Attack);
    }
  }
  EXPECT_EQ(Results(), 0);
  wave[1]->Suicide();
  Step(2);
  EXPECT_EQ(Results(), 0);
  wave[2]->Suicide();
  Step(2);
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(LastWin());
  EXPECT_TRUE(standing->IsAlive());  // only wave troops count
}

TEST_F(CampaignFlowTest, LateBossesDelayTheWin) {
  StartCampaign(4);
  Fell(bot->MainCastle());
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(BotTroops().size(), 1u);  // one boss per frame
  Step(1);
  ASSERT_EQ(BotTroops().size(), 2u);
  // They attack after one to two seconds.
  Step(static_cast<int>(2.0 / kDt));
  for (Troop* boss : BotTroops()) EXPECT_EQ(boss->CurrentBehaviour(), TroopBehaviours::Attack);
  for (Troop* boss : BotTroops()) boss->Suicide();
  const int frames = StepUntil([&] { return Results() > 0; }, 200);
  EXPECT_EQ(Results(), 1);
  EXPECT_TRUE(LastWin());
  EXPECT_GE(frames * kDt, 0.5);
  EXPECT_LE(frames * kDt, 1.0 + 2 * kDt);
}

TEST_F(CampaignFlowTest, CastleLessPlayerLosesWithItsStartingTroops) {
  StartCampaign(5);
  EXPECT_EQ(player->MainCastle(), nullptr);
  std::vector<Troop*> starting = manager->FindTroopsAll(BattlefieldController::PLAYER_TEAM);
  ASSERT_EQ(starting.size(), 2u);
  // A troop spawned later is no life of the player.
  Troop* later = player->SpawnTroop(AllTroopName::SwordMan, true, 0.0f, 0, false, 0.0f, false);
  ASSERT_NE(later, nullptr);
  starting[0]->Suicide();
  Step(2);
  EXPECT_EQ(Results(), 0);
  starting[1]->Suicide();
  Step(2);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(LastWin());
  EXPECT_TRUE(later->IsAlive());
}

TEST_F(CampaignFlowTest, IntroShowsTheNoticeOnceAndTheGuardianFollows) {
  MapUserRomaingData& map = Save().MapUserRomaingData();
  for (int m = 1; m <= 3; ++m) map.UnlockMap(DifficultyType::EASY, m);
  EventCounter closed(EventID::ClosePopupIntro);
  EventCounter autoSkill(EventID::AutoSkillEnable);
  StartCampaign(6);
  EXPECT_EQ(autoSkill.count, 1);
  EXPECT_TRUE(Save().Setting().AutoSkillEnable());
  // Without the dialog the intro waits only its random moment (under a second).
  StepUntil([&] { return closed.count > 0; }, 100);
  EXPECT_EQ(closed.count, 1);
  EXPECT_FALSE(manager->Pause());
  EXPECT_FALSE(Save().Setting().CanShowPopupEnableSkill());
  std::vector<Troop*> gods = manager->FindTroopsAll(BattlefieldController::PLAYER_TEAM);
  ASSERT_EQ(gods.size(), 1u);
  EXPECT_NE(dynamic_cast<TroopGod*>(gods[0]), nullptr);
  EXPECT_NEAR(gods[0]->Position().x, -10.0f, 1.0f);  // spawned at −10; it may have taken a step since
}

TEST_F(CampaignFlowTest, StageWithoutIntroKeepsTheNoticeForLater) {
  MapUserRomaingData& map = Save().MapUserRomaingData();
  for (int m = 1; m <= 3; ++m) map.UnlockMap(DifficultyType::EASY, m);
  EventCounter closed(EventID::ClosePopupIntro);
  StartCampaign(1);
  Step(100);
  EXPECT_EQ(closed.count, 0);
  EXPECT_TRUE(Save().Setting().CanShowPopupEnableSkill());
}

TEST_F(CampaignFlowTest, SelectionWithoutStageReturnsToMenu) {
  struct Case {
    int stage;
    int difficulty;
  };
  for (Case c : {Case{0, 0}, Case{99, 0}, Case{1, 3}}) {
    SCOPED_TRACE(c.stage * 10 + c.difficulty);
    NewBattleScene(kSeed);
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    LogCapture log;
    StartCampaign(c.stage, c.difficulty);
    Step(2);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(log.Count("[Battle] Campaign"), 1);
    EXPECT_EQ(Results(), 0);
  }
}

TEST_F(CampaignFlowTest, MissingLevelSceneIsLoggedAndTheBattleGoesOn) {
  LogCapture log;
  StartCampaign(7);  // its level, "Level_02", does not exist here
  EXPECT_EQ(log.Count("Environment scene 'Level_02' not found"), 1);
  ASSERT_NE(bot->MainCastle(), nullptr);
  Fell(bot->MainCastle());
  EXPECT_EQ(Results(), 1);
}

TEST(CampaignSuggestionTest, HintNumberFollowsTheMap) {
  struct Case {
    int stage;
    int percent;
  };
  for (Case c : {Case{10, 68}, Case{40, 1}, Case{0, 99}, Case{1, 96}, Case{31, 2}, Case{32, 1}})
    EXPECT_EQ(BattlefieldController::SuggestionPercent(c.stage), c.percent) << c.stage;
}

}  // namespace
}  // namespace battletest
