// Gods: what they read from their neighbours and how they choose between defending and patrolling.
#include "TeamFixture.h"

using namespace battletest;

namespace {

class GodTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    player->InitializeCastle("", 0, -1, {}, 0, false);
    bot->InitializeCastle("", 0, -1, {}, 0, false);
  }
  TroopGod* God(int team, engine::Vector3 at, TroopBehaviours b = TroopBehaviours::Defense) {
    auto* god = dynamic_cast<TroopGod*>(Spawn("Zeus", team, at, Stats(1000, 50, 1.5f, 1, 3, 12)));
    EXPECT_NE(god, nullptr);
    god->SetCurrentBehaviour(b);
    return god;
  }
};

TEST_F(GodTest, AGodAloneGivesUpDefendingAtOnce) {
  TroopGod* god = God(1, {0, 0, 0});
  god->ScanAllNeighborsInSight();
  god->StatisticsNeighbors();
  Step();
  EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Patrol);
}

TEST_F(GodTest, StatisticsFindTheWeakestAllyAndSumTheSides) {
  TroopGod* god = God(1, {0, 0, 0});
  Troop* strong = Spawn("SwordMan", 1, {2, 0, 2}, Stats(500, 10));
  Troop* weak = Spawn("SwordMan", 1, {2, 0, -2}, Stats(500, 10));
  Troop* enemy = Spawn("SwordMan", 2, {4, 0, 0}, Stats(500, 10));
  weak->SetHitPoint(50.0f);
  strong->SetAllDamageDealed(9.0f);
  enemy->SetAllDamageTaken(4.0f);
  god->ScanAllNeighborsInSight();
  god->StatisticsNeighbors();
  EXPECT_EQ(god->WeaknessAlly(), weak);
  EXPECT_EQ(god->AlliesStrength(), god->EstimatedStrength() + strong->EstimatedStrength() + weak->EstimatedStrength());
  EXPECT_EQ(god->EnemiesStrength(), enemy->EstimatedStrength());
  EXPECT_FLOAT_EQ(god->AlliesDmgAdvantage(), 10.0f);  // (1 + 9) / (1 + 0)
  EXPECT_FLOAT_EQ(god->EnemiesDmgAdvantage(), 0.2f);  // (1 + 0) / (1 + 4)
  EXPECT_EQ(god->AlliesTroopAvgPos(), engine::Vector3(2, 0, 0));
}

TEST_F(GodTest, AnOpponentGodWithoutAFormationDoesNothingOnPatrol) {
  BattlefieldController::SetTeamManagers(player, nullptr);  // the god's side has no grid
  TroopGod* god = God(2, {10, 0, 0}, TroopBehaviours::Patrol);
  ASSERT_EQ(god->FormationGrid(), nullptr);
  const engine::Vector3 start = god->Position();
  Step(64 * 3);
  EXPECT_EQ(god->Position(), start);
}

TEST_F(GodTest, ADefendingGodChargesWhenTheEnemyWinsTheExchangeByMoreThanTheWholeStrengthRatio) {
  for (float enemyRatio : {1.9f, 0.9f}) {
    SCOPED_TRACE(enemyRatio);
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    TroopGod* god = God(1, {0, 0, 0});
    std::vector<Troop*> allies;
    for (int i = 0; i < 4; ++i) allies.push_back(Spawn("SwordMan", 1, {-1, 0, float(i) - 1.5f}, Stats(500, 10)));
    for (Troop* a : allies) a->SetCurrentBehaviour(TroopBehaviours::Defense);
    Troop* enemy = Spawn("SwordMan", 2, {10, 0, 0}, Stats(500, 10));
    god->SetEstimatedStrength(1000);
    for (Troop* a : allies) a->SetEstimatedStrength(500);  // allies 3000
    enemy->SetEstimatedStrength(2000);
    // Allies' exchange 1; the enemy's (1 + dealt) / 1.
    enemy->SetAllDamageDealed(enemyRatio - 1.0f);
    god->ScanAllNeighborsInSight();
    god->ScanNearestEnemyInSight();
    god->StatisticsNeighbors();
    ASSERT_EQ(god->AlliesStrength(), 3000);
    ASSERT_EQ(god->NearestEnemyInSightRange(), enemy);
    god->DoDefenceBehaviour(static_cast<float>(kDt));
    EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Defense);
    const float toEnemy = engine::Vector3::Distance(god->MoveDestination(), enemy->Position());
    if (enemyRatio > 1.0f) {
      EXPECT_LT(toEnemy, 2.0f);  // closing in
    } else {
      EXPECT_GT(toEnemy, 2.0f);  // holding around itself
    }
  }
}

}  // namespace
