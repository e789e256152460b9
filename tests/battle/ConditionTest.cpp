// The battle condition queries: counts, the player's hints and the opponent's magic-book rules.
#include "TeamFixture.h"
#include "battle/managers/PlayeConditionServices.h"
#include "ConditionPanels.h"
#include "core/screens/PanelController.h"

using namespace battletest;

namespace {

// Gives both teams a castle and starts each test with no defeats and the battle clock at zero, so
// a test sets only the conditions it is about.
class ConditionTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    player->InitializeCastle("", 0, -1, {}, 0, false);
    bot->InitializeCastle("", 0, -1, {}, 0, false);
    ASSERT_TRUE(SetDefeatsInARow(0));
    BattlefieldController::timeElapsed = 0.0f;
  }
  void TearDown() override {
    BattlefieldController::timeElapsed = 0.0f;
    // The defeat count and the clock are static and would otherwise carry over into the next test.
    // The static call needs no panel controller.
    PanelController::SetSumCompleteGameLose(0);
    TeamFixture::TearDown();
  }
  // A registered troop of that class, far from both home points unless placed.
  Troop* Add(TeamManager* side, const char* name, UnitType type, engine::Vector3 at = {0, 0, 0}) {
    Troop* t = Spawn(name, side->TeamIndex(), at, Stats(100, 1, 1.5f, 1, 0.0f, 0.1f));
    // Every troop here may come from the same template; the type written over it is what the
    // counts go by, so it is set before registering.
    t->unitType = type;
    side->RegisterTroop(t);
    t->SetIsSelectedByController(true);  // stands still
    return t;
  }
  PlayeConditionServices& C() { return PlayeConditionServices::Instance(); }
};

TEST_F(ConditionTest, TheArtemisHintNeedsADefeatAMinuteAndOneToFiveHunters) {
  ASSERT_TRUE(SetDefeatsInARow(1));
  BattlefieldController::timeElapsed = 61.0f;
  for (int i = 0; i < 5; ++i) Add(player, "Hunter", UnitType::Hunter);
  EXPECT_TRUE(C().CheckConditionDeerhornsArtemisMagicbook());
  // The bot's hunters never count for the player's quantity.
  for (int i = 0; i < 3; ++i) Add(bot, "Hunter", UnitType::Hunter);
  // More than 4 but not more than 5 pins the count to exactly five; with the bot's three it would
  // be eight.
  EXPECT_TRUE(C().CheckConditionBigger(ConditionType::NumberHunter, 4, false));
  EXPECT_FALSE(C().CheckConditionBigger(ConditionType::NumberHunter, 5, false));
  Add(player, "Hunter", UnitType::Hunter);
  EXPECT_FALSE(C().CheckConditionDeerhornsArtemisMagicbook());  // six
  ASSERT_TRUE(SetDefeatsInARow(0));
  // The comparison is strict: zero defeats are not more than zero.
  EXPECT_FALSE(C().CheckConditionBigger(ConditionType::NumberDefeat, 0, true));
  // An unknown type fails both ways, even against -1 and 1, which a count of zero would pass.
  EXPECT_FALSE(C().CheckConditionBigger(static_cast<ConditionType>(99), -1, true));
  EXPECT_FALSE(C().CheckConditionLess(static_cast<ConditionType>(99), 1, true));
}

TEST_F(ConditionTest, HalfHealthIsNotBadlyHurtAndEnemiesCountWithinFifteenOfHome) {
  Troop* t = Add(player, "SwordMan", UnitType::SwordMan);
  // 50 of 100 hit points is exactly the limit and is not counted; 49 is.
  t->SetHitPoint(50.0f);
  EXPECT_EQ(C().CountPlayerHealthTroop(50), 0);
  t->SetHitPoint(49.0f);
  EXPECT_EQ(C().CountPlayerHealthTroop(50), 1);

  // The player's home is at x = -30. These three stand 14 ahead with z from -1 to 1, at most about
  // 14.04 away; the fourth, at 16.5, is outside the fifteen.
  for (int i = 0; i < 3; ++i) Add(bot, "SwordMan", UnitType::SwordMan, {-30 + 14, 0, float(i) - 1});
  Add(bot, "SwordMan", UnitType::SwordMan, {-30 + 16.5f, 0, 0});
  Step();
  EXPECT_EQ(C().CountEnemyAttack(true), 3);
  EXPECT_TRUE(C().PlayerBeingAttack());
  EXPECT_FALSE(C().EnemyBeingAttack());
  EXPECT_TRUE(C().CheckConditionBigger(ConditionType::BeingAttack, 2, true));
}

TEST_F(ConditionTest, TheOpponentsRules) {
  // Eight and four are each one above the limits of 7 and 3 checked below.
  for (int i = 0; i < 8; ++i) Add(bot, "SwordMan", UnitType::SwordMan);
  for (int i = 0; i < 4; ++i) Add(bot, "SwordMan", UnitType::Hoplite);
  bot->SetArmyState(ArmyState::Attack, false);
  Step();
  EXPECT_TRUE(C().AICanUseTheseusCourage());  // more than 7 swordmen while attacking
  EXPECT_TRUE(C().AICanUseBestowAthena());    // more than 3 hoplites while attacking
  EXPECT_TRUE(C().AICanUseDeerhornArtmeis());    // the clock is below 2 s
  EXPECT_FALSE(C().AICanUseArrowPhiloctetes());  // the player has no army

  // With an army present, only the clock still decides the arrow rule: 58 and 62 fail, 60 passes.
  for (int i = 0; i < 10; ++i) Add(player, "SwordMan", UnitType::SwordMan, {5, 0, 0});
  for (float t : {58.0f, 62.0f}) {
    BattlefieldController::timeElapsed = t;
    EXPECT_FALSE(C().AICanUseArrowPhiloctetes()) << t;
  }
  BattlefieldController::timeElapsed = 60.0f;
  EXPECT_TRUE(C().AICanUseArrowPhiloctetes());

  // The clock stays at 60 from here on, so the arrow rule still passes while the entrenched army
  // fails the others.
  bot->SetArmyState(ArmyState::Entrench, false);
  EXPECT_FALSE(C().AICanUseTheseusCourage());
  EXPECT_FALSE(C().AICanUseBestowAthena());
  EXPECT_FALSE(C().AICanUseDeerhornArtmeis());
  EXPECT_FALSE(C().AICanUseSpellHera());
  EXPECT_TRUE(C().AICanUseArrowPhiloctetes());

  bot->SetArmyState(ArmyState::Defense, false);
  // Defending is not enough while nobody is hurt.
  EXPECT_FALSE(C().AICanUseSpellHera());
  int hurt = 0;
  for (Troop* t : bot->ManagedTroops()) {
    // Only the first four troops drop to 40 of 100 hit points; the rest stay unhurt.
    if (hurt++ < 4) t->SetHitPoint(40.0f);
  }
  EXPECT_TRUE(C().AICanUseSpellHera());
}

}  // namespace
