// Moving units: destinations and look directions, speed and the injured walk, and the sight scans.
#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kDt;
using battletest::Stats;
using battletest::TroopTemplate;
using engine::Vector3;

class MovingUnitTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    std::vector<TroopTemplate> troops = DefaultTroops();
    TroopTemplate limping = Template("Limper", UnitType::SwordMan, AllTroopName::SwordMan);
    limping.walkInjuredClip = "Clips/WalkInjured";
    troops.push_back(limping);
    BuildBattle(troops);
  }
};

TEST_F(MovingUnitTest, DestinationsAndLookDirections) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0, 1.5f, 1.0f, 4.0f));
  Step();
  // Closer than 0.1 is reached whatever stopping distance is asked for.
  EXPECT_TRUE(t->MoveToPosition({0.05f, 3, 0}, 0));
  EXPECT_FLOAT_EQ(t->MoveDestination().y, 0.0f);  // at the unit's own height
  EXPECT_FALSE(t->MoveToPosition({6, 0, 0}, 0));
  int frames = StepUntil([&] { return t->MoveToPosition({6, 0, 0}, 0); }, 64 * 10);
  EXPECT_NEAR(t->Position().x, 6.0f, 0.1f);
  EXPECT_FLOAT_EQ(t->Position().y, 0.0f);
  // It speeds up from a standstill at one speed factor per second, so the walk takes longer than 6 / 4 s.
  EXPECT_GT(frames * kDt, 1.5);
  EXPECT_LT(frames * kDt, 4.0);
  Step(2);
  EXPECT_EQ(t->DeltaPosition(), Vector3::zero());
  EXPECT_EQ(t->CurrentState(), TroopState::Idle);
  // Turning: a zero direction is never reached; a direction is once the unit has turned to it.
  EXPECT_FALSE(t->LookToDirection(Vector3::zero(), 0));
  EXPECT_FALSE(t->LookToDirection({0, 0, 1}, 0));
  StepUntil([&] { return t->LookToDirection({0, 0, 1}, 0); }, 64 * 2);
  EXPECT_TRUE(t->LookToDirection({0, 0, 1}, 0));
}

TEST_F(MovingUnitTest, InjuredTroopsWithAnInjuredWalkSlowDown) {
  Troop* limper = Spawn("Limper", 1, {0, 0, 0}, Stats(100, 0, 1.5f, 1.0f, 4.0f));
  Troop* plain = Spawn("SwordMan", 1, {0, 0, 3}, Stats(100, 0, 1.5f, 1.0f, 4.0f));
  Step();
  limper->TakeDamage(nullptr, 71, 0, false);
  plain->TakeDamage(nullptr, 71, 0, false);
  Step(32);  // past the flinch
  EXPECT_TRUE(limper->CheckIsInjured());
  EXPECT_FALSE(plain->CheckIsInjured());  // no injured walk of its own
  EXPECT_FLOAT_EQ(limper->CalculateCurrentMoveSpeed(), 4.0f * 0.3f);
  EXPECT_FLOAT_EQ(plain->CalculateCurrentMoveSpeed(), 4.0f);
  limper->MoveToPosition({10, 0, 0}, 0);
  Step(4);
  EXPECT_EQ(limper->Animator()->GetCurrentStateInfo().name, "WalkInjured");
}

TEST_F(MovingUnitTest, AttackRangeNeedsTheEnemyAheadAndWithinRangePlusItsRadius) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0, 1.5f));
  Troop* ahead = Spawn("SwordMan", 2, {2.0f, 0, 0}, Stats(100, 0));
  Step();
  ASSERT_EQ(t->NearestEnemyInSightRange(), ahead);
  EXPECT_EQ(t->NearestEnemyInAtkRange(), ahead);  // exactly 1.5 + 0.5
  ahead->transform()->SetPosition({2.01f, 0, 0});
  EXPECT_EQ(t->NearestEnemyInAtkRange(), nullptr);
  ahead->transform()->SetPosition({-1.0f, 0, 0});
  EXPECT_EQ(t->NearestEnemyInAtkRange(), nullptr);  // behind, however close
  ahead->transform()->SetPosition({0.05f, 0, 1.0f});
  EXPECT_EQ(t->NearestEnemyInAtkRange(), ahead);  // beside but not behind
}

TEST_F(MovingUnitTest, SightScans) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0, 1.5f, 1.0f, 3.0f, 10.0f));
  Troop* nearEnemy = Spawn("SwordMan", 2, {4, 0, 0}, Stats(100, 0));
  Troop* farEnemy = Spawn("SwordMan", 2, {6, 0, 0}, Stats(100, 0));
  Step();
  EXPECT_EQ(t->NearestEnemyInSightRange(), nearEnemy);
  // A non-leader only switches to something nearer than its target; a leader searches its whole sight and
  // skips its current enemy, so with two enemies it switches between them.
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), nearEnemy);
  t->SetIsLeader(true);
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), farEnemy);
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), nearEnemy);
  t->SetIsLeader(false);
  // A unit without its capsule (sheltered) keeps its enemy and never rescans it...
  t->Controller()->SetEnabled(false);
  nearEnemy->JumpToPosition({3, 0, 0});
  farEnemy->JumpToPosition({1.5f, 0, 0});
  Step(64 * 2);
  EXPECT_EQ(t->NearestEnemyInSightRange(), nearEnemy);
  // ...but a long count-down makes the attack-range read scan first.
  t->SetCdScanNearestTarget(10.0f);
  EXPECT_EQ(t->NearestEnemyInAtkRange(), farEnemy);
  // Neighbours: allies (itself included) and enemies in query order.
  t->Controller()->SetEnabled(true);
  t->ScanAllNeighborsInSight();
  EXPECT_EQ(t->AllAlliesInSight(), (std::vector<DynamicUnit*>{t}));
  EXPECT_EQ(t->AllEnemiesInSight(), (std::vector<DynamicUnit*>{farEnemy, nearEnemy}));
}

// The scan passes over its own side unread; a unit that changes sides, or comes back from its pool for
// the other one, is seen as it is now.
TEST_F(MovingUnitTest, EnemyScanSeesPastAlliesAndFollowsChangesOfSide) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0, 1.5f, 1.0f, 3.0f, 10.0f));
  Troop* ally = Spawn("SwordMan", 1, {1, 0, 0}, Stats(100, 0));
  Troop* enemy = Spawn("SwordMan", 2, {5, 0, 0}, Stats(100, 0));
  Step();
  EXPECT_EQ(t->NearestEnemyInSightRange(), enemy);
  t->SetIsLeader(true);  // searches its whole sight, skipping the current enemy
  ally->SetTeamIndex(2);
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), ally) << "the turned ally is the nearer enemy";
  ally->SetTeamIndex(1);
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), enemy) << "back on its side";
  // Back to the pool, then sent again for the other side, nearer than the enemy.
  ally->SetActive(false);
  Step();
  Troop* again = Spawn("SwordMan", 2, {2, 0, 0}, Stats(100, 0));
  Step();
  t->ScanNearestEnemyInSight();
  EXPECT_EQ(t->NearestEnemyInSightRange(), again);
  enemy->SetIsLeader(true);
  enemy->ScanNearestEnemyInSight();
  EXPECT_EQ(enemy->NearestEnemyInSightRange(), t) << "its new side mate is no enemy";
}

}  // namespace
