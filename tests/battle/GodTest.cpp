// Gods: what they read from their neighbours and how they choose between defending and patrolling.
#include "TeamFixture.h"
#include "engine/nav/NavMeshSurface.h"

using namespace battletest;

namespace {

// Tests mostly scan, gather statistics and then call one behaviour directly, so the god decides on
// exactly the values set by hand and not on those of a running battle.
class GodTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    player->InitializeCastle("", 0, -1, {}, 0, false);
    bot->InitializeCastle("", 0, -1, {}, 0, false);
  }
  // Spawns a god with fixed stats already in the given behaviour, skipping the arrival and its
  // wait.
  TroopGod* God(int team, engine::Vector3 at, TroopBehaviours b = TroopBehaviours::Defense) {
    auto* god = dynamic_cast<TroopGod*>(Spawn("Zeus", team, at, Stats(1000, 50, 1.5f, 1, 3, 12)));
    EXPECT_NE(god, nullptr);
    god->SetCurrentBehaviour(b);
    return god;
  }
};

TEST_F(GodTest, AGodAloneGivesUpDefendingAtOnce) {
  TroopGod* god = God(1, {0, 0, 0});
  // The scan must come first, since the statistics are drawn from the neighbours it found.
  god->ScanAllNeighborsInSight();
  god->StatisticsNeighbors();
  Step();
  // With no allies around, a single step is enough to leave Defense.
  EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Patrol);
}

TEST_F(GodTest, StatisticsFindTheWeakestAllyAndSumTheSides) {
  TroopGod* god = God(1, {0, 0, 0});
  // The two allies mirror each other across the x axis, which makes their average position easy to
  // read.
  Troop* strong = Spawn("SwordMan", 1, {2, 0, 2}, Stats(500, 10));
  Troop* weak = Spawn("SwordMan", 1, {2, 0, -2}, Stats(500, 10));
  Troop* enemy = Spawn("SwordMan", 2, {4, 0, 0}, Stats(500, 10));
  weak->SetHitPoint(50.0f);
  // Only one side of each ratio changes: the ally has dealt 9, the enemy has taken 4. The added
  // ones keep the ratios defined when no damage was taken.
  strong->SetAllDamageDealed(9.0f);
  enemy->SetAllDamageTaken(4.0f);
  god->ScanAllNeighborsInSight();
  god->StatisticsNeighbors();
  EXPECT_EQ(god->WeaknessAlly(), weak);
  // The god counts towards its own side's strength.
  EXPECT_EQ(god->AlliesStrength(), god->EstimatedStrength() + strong->EstimatedStrength() + weak->EstimatedStrength());
  EXPECT_EQ(god->EnemiesStrength(), enemy->EstimatedStrength());
  EXPECT_FLOAT_EQ(god->AlliesDmgAdvantage(), 10.0f);  // (1 + 9) / (1 + 0)
  EXPECT_FLOAT_EQ(god->EnemiesDmgAdvantage(), 0.2f);  // (1 + 0) / (1 + 4)
  // The god itself is left out here: with it, the average x would be 4 / 3 instead of 2.
  EXPECT_EQ(god->AlliesTroopAvgPos(), engine::Vector3(2, 0, 0));
}

TEST_F(GodTest, AnOpponentGodWithoutAFormationDoesNothingOnPatrol) {
  BattlefieldController::SetTeamManagers(player, nullptr);  // the god's side has no grid
  TroopGod* god = God(2, {10, 0, 0}, TroopBehaviours::Patrol);
  // The missing grid is the condition under test, so it is confirmed before the god is left to
  // run.
  ASSERT_EQ(god->FormationGrid(), nullptr);
  const engine::Vector3 start = god->Position();
  Step(64 * 3);
  // Exact equality: in three seconds the god must not have moved at all.
  EXPECT_EQ(god->Position(), start);
}

TEST_F(GodTest, ADefendingGodChargesWhenTheEnemyWinsTheExchangeByMoreThanTheWholeStrengthRatio) {
  // The sides compare as 3000 to 2000, a ratio of 1.5 whose whole part is 1. The enemy's exchange
  // is 1.9 times the allies' in the first round, above it, and 0.9 in the second, below it.
  for (float enemyRatio : {1.9f, 0.9f}) {
    SCOPED_TRACE(enemyRatio);
    Restart(kSeed);
    // The flag is static and not part of the scene, so each round clears it itself.
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    TroopGod* god = God(1, {0, 0, 0});
    std::vector<Troop*> allies;
    for (int i = 0; i < 4; ++i) allies.push_back(Spawn("SwordMan", 1, {-1, 0, float(i) - 1.5f}, Stats(500, 10)));
    for (Troop* a : allies) a->SetCurrentBehaviour(TroopBehaviours::Defense);
    Troop* enemy = Spawn("SwordMan", 2, {10, 0, 0}, Stats(500, 10));
    // Strengths are set by hand to get round sums: 1000 for the god and four times 500 for its
    // allies.
    god->SetEstimatedStrength(1000);
    for (Troop* a : allies) a->SetEstimatedStrength(500);  // allies 3000
    enemy->SetEstimatedStrength(2000);
    // Allies' exchange 1; the enemy's (1 + dealt) / 1.
    enemy->SetAllDamageDealed(enemyRatio - 1.0f);
    // All three calls are needed before the behaviour: the neighbours, then the nearest enemy,
    // then the sums over both sides.
    god->ScanAllNeighborsInSight();
    god->ScanNearestEnemyInSight();
    god->StatisticsNeighbors();
    ASSERT_EQ(god->AlliesStrength(), 3000);
    ASSERT_EQ(god->NearestEnemyInSightRange(), enemy);
    god->DoDefenceBehaviour(static_cast<float>(kDt));
    // Charging is not a change of behaviour. The god stays in Defense in both rounds, and only its
    // destination tells them apart.
    EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Defense);
    const float toEnemy = engine::Vector3::Distance(god->MoveDestination(), enemy->Position());
    if (enemyRatio > 1.0f) {
      EXPECT_LT(toEnemy, 2.0f);  // closing in
    } else {
      EXPECT_GT(toEnemy, 2.0f);  // holding around itself
    }
  }
}

TEST_F(GodTest, APlayerGodOnPatrolChargesByTheArmyStateAndNotWhileWalkingInDefense) {
  // One row of the table: the army's order, what the god's body is doing, and whether it should
  // charge the enemy in sight.
  struct Case {
    ArmyState state;
    TroopState body;
    bool charges;
  };
  // In Defense the body state decides: walking holds the god back, idle lets it charge. Under
  // Attack it charges even while walking.
  for (const Case& c : {Case{ArmyState::Defense, TroopState::Move, false}, Case{ArmyState::Defense, TroopState::Idle, true},
                        Case{ArmyState::Attack, TroopState::Move, true}}) {
    // Puts both states into one number, army state in the tens and body state in the units, so a
    // failure names its case.
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + static_cast<int>(c.body));
    Restart(kSeed);
    BattlefieldController::isEndGame = false;
    BuildBattle(TeamFixture::Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    // The castle is needed again after the restart, as the patrolling god measures itself against
    // its side's grid.
    player->InitializeCastle("", 0, -1, {}, 0, false);
    player->SetCurrentArmyState(c.state);
    TroopGod* god = God(1, {-20, 0, 0}, TroopBehaviours::Patrol);  // 10 from its grid
    Troop* enemy = Spawn("SwordMan", 2, {-14, 0, 0}, Stats(500, 10));
    god->ScanAllNeighborsInSight();
    god->ScanNearestEnemyInSight();
    ASSERT_EQ(god->NearestEnemyInSightRange(), enemy);
    // Kept for the case that must not charge, where the call has to leave the destination exactly
    // as it was.
    const engine::Vector3 before = god->MoveDestination();
    // Set last, directly before the decision, so that no earlier call can change the body state
    // under test.
    god->SetCurrentState(c.body);
    god->DoPatrolBehaviour(static_cast<float>(kDt));
    if (c.charges) {
      EXPECT_LT(engine::Vector3::Distance(god->MoveDestination(), enemy->Position()), 2.0f);
    } else {
      EXPECT_EQ(god->MoveDestination(), before);
    }
  }
}

TEST_F(GodTest, AnOpponentGodWithNoEnemyInSightEscortsItsWeakestAlly) {
  engine::GameObject::Create("Ground")->AddComponent<engine::NavMeshSurface>();
  // Spawned directly because the helper's last stat is 12, while this test needs 4.
  auto* god = dynamic_cast<TroopGod*>(Spawn("Zeus", 2, {10, 0, 0}, Stats(1000, 50, 1.5f, 1, 3, 4)));
  ASSERT_NE(god, nullptr);
  god->SetCurrentBehaviour(TroopBehaviours::Patrol);
  Troop* weak = Spawn("SwordMan", 2, {8, 0, 1}, Stats(500, 10));
  Spawn("SwordMan", 2, {11, 0, 1}, Stats(500, 10));
  // 50 of 500 hit points makes this ally the weakest; the other one is unhurt.
  weak->SetHitPoint(50.0f);
  // Halfway between the ally at x = 8 and this goal at x = 6 lies the x = 7 used below.
  weak->SetMoveDestination({6, 0, 1});
  god->ScanAllNeighborsInSight();
  god->ScanNearestEnemyInSight();
  god->StatisticsNeighbors();
  ASSERT_EQ(god->WeaknessAlly(), weak);
  // Without this the god could charge instead of escorting, and the checks below would mean
  // nothing.
  ASSERT_EQ(god->NearestEnemyInSightRange(), nullptr);
  god->DoPatrolBehaviour(static_cast<float>(kDt));
  // Around the midpoint of the weak ally and its goal (7, 0, 1), not halfway to the grid (20, 0, 0).
  EXPECT_LE(engine::Vector3::Distance(god->MoveDestination(), {7, 0, 1}), 4.0f + 1.0f);
  EXPECT_EQ(god->CurrentBehaviour(), TroopBehaviours::Patrol);
  // Fewer than five allies: standing, it faces the weak ally.
  const engine::Vector3 toWeak = (weak->Position() - god->Position()).normalized();
  // The battle has not been stepped, so the god still stands where it spawned. Both directions
  // have length one, and a small distance between them means it faces the ally.
  EXPECT_LT(engine::Vector3::Distance(god->LookDirection().normalized(), toWeak), 1e-3f);
}

}  // namespace
