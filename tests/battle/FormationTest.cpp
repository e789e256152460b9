// The rectangular formation: rows per layer, nearest-first posts, bounds and the leader places.
#include "TeamFixture.h"
#include "battle/managers/RectangleFormationGrid.h"

using namespace battletest;

namespace {

// Tests the grid directly: warriors are handed to it in a list and their posts read back, mostly
// without stepping the battle.
class FormationTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    // A bare grid at the player's home point, facing +x.
    player->InitializeCastle("", 0, -1, {}, 0, false);
    grid = dynamic_cast<RectangleFormationGrid*>(player->FormationGrid());
    ASSERT_NE(grid, nullptr);
  }
  // Spawns a team 1 warrior with its layer and behaviour set, the two values by which the grid
  // places it. The layer is kept in sortingOrder, and the default behaviour is the one that gets a
  // post.
  TroopWarrior* Warrior(int layer, engine::Vector3 at, TroopBehaviours behaviour = TroopBehaviours::Defense) {
    auto* w = dynamic_cast<TroopWarrior*>(Spawn("SwordMan", 1, at, Stats(100, 10)));
    EXPECT_NE(w, nullptr);
    w->sortingOrder = layer;
    w->SetCurrentBehaviour(behaviour);
    return w;
  }
  RectangleFormationGrid* grid = nullptr;
};

TEST_F(FormationTest, LayersTakeTheirOwnRowsAndTheBoundsReachTheLastOne) {
  std::vector<TroopWarrior*> all;
  // Rows hold five, so seven warriors need rows 0 and 1. Layer 1 then starts on row 2 instead of
  // filling the three free posts of row 1.
  for (int i = 0; i < 7; ++i) all.push_back(Warrior(0, {-20, 0, float(i) - 3}));
  for (int i = 0; i < 3; ++i) all.push_back(Warrior(1, {-20, 0, float(i)}));
  grid->CalculateWarriorsDefPos(all);
  // The grid faces +x: rows advance along x by 1.25 and columns spread along z.
  for (int i = 0; i < 7; ++i) {
    // Turns the post back into a row number: x = -28.75 is 1.25 ahead of home at -30, which is row
    // 1.
    const float row = (all[size_t(i)]->DefensePosition().x + 30.0f) / 1.25f;
    EXPECT_TRUE(std::abs(row - 0.0f) < 1e-3f || std::abs(row - 1.0f) < 1e-3f) << row;
  }
  for (int i = 7; i < 10; ++i) EXPECT_NEAR(all[size_t(i)]->DefensePosition().x, -30.0f + 2.5f, 1e-3f);
  for (TroopWarrior* w : all) EXPECT_EQ(w->DefenseDirection(), engine::Vector3::right());
  const engine::Bounds b = grid->FormationBounds();
  // The bounds reach half a row beyond the outer rows: row 2 ends at -26.875 and row 0 starts at
  // -30.625.
  EXPECT_NEAR(b.max().x, -30.0f + 1.25f * 2.5f, 1e-3f);
  EXPECT_NEAR(b.min().x, -30.0f - 1.25f * 0.5f, 1e-3f);
  EXPECT_NEAR(b.size().z, 7.5f, 1e-3f);
}

TEST_F(FormationTest, WithoutDefendersOnlyRowZeroIsCoveredAndOthersKeepTheirPosts) {
  TroopWarrior* patrol = Warrior(0, {-25, 0, 2}, TroopBehaviours::Patrol);
  TroopWarrior* evade = Warrior(0, {-24, 0, 2}, TroopBehaviours::Evade);
  // Posts are read beforehand because the grid must leave both untouched: neither warrior is
  // defending.
  const engine::Vector3 before[] = {patrol->DefensePosition(), evade->DefensePosition()};
  grid->CalculateWarriorsDefPos({patrol, evade});
  EXPECT_EQ(patrol->DefensePosition(), before[0]);
  EXPECT_EQ(evade->DefensePosition(), before[1]);
  const engine::Bounds b = grid->FormationBounds();
  // One row of 1.25 is the smallest the bounds get here, even though nobody was placed.
  EXPECT_NEAR(b.size().x, 1.25f, 1e-3f);
  // Leader place 0 lies the bounds' x size ahead along the grid's forward.
  EXPECT_NEAR(grid->LeaderPos(0).x, -30.0f + 1.25f, 1e-3f);
}

TEST_F(FormationTest, MoreWarriorsThanRowsKeepTheirPreviousPosts) {
  ASSERT_EQ(grid->RowCount(), 16);  // 6 layers + 10 rows: 80 posts
  std::vector<TroopWarrior*> all;
  // Two more than the 80 posts. All share one spawn point, so a post still equal to it marks a
  // warrior the grid left out.
  for (int i = 0; i < 82; ++i) all.push_back(Warrior(0, {-20, 0, 7}));
  grid->CalculateWarriorsDefPos(all);
  int unplaced = 0;
  for (TroopWarrior* w : all)
    if (w->DefensePosition() == engine::Vector3(-20, 0, 7)) ++unplaced;
  EXPECT_EQ(unplaced, 2);
}

TEST_F(FormationTest, LeadersTakeTheirPlacesByStrengthAndAFourthIsRefused) {
  // Leader places are measured from the bounds, so these are calculated first, even with no
  // defenders.
  grid->CalculateWarriorsDefPos({});
  std::vector<TroopWarrior*> leaders;
  // The order of arrival differs from the order of strength, so a grid that filled places first
  // come, first served would fail.
  for (int strength : {100, 300, 200, 400}) {
    TroopWarrior* w = Warrior(0, {-20, 0, 0});
    w->SetIsLeader(true);
    w->SetEstimatedStrength(strength);
    leaders.push_back(w);
  }
  EXPECT_TRUE(grid->ArrangeForLeader(leaders[0]));
  EXPECT_TRUE(grid->ArrangeForLeader(leaders[1]));
  EXPECT_EQ(grid->Leader(0), leaders[1]);  // 300 before 100, whatever the arrival order
  EXPECT_EQ(grid->Leader(1), leaders[0]);
  // 200 ranks between 300 and 100, so the weakest leader gives up place 1 to it.
  EXPECT_TRUE(grid->ArrangeForLeader(leaders[2]));
  EXPECT_EQ(grid->Leader(1), leaders[2]);
  const engine::Vector3 destination = leaders[3]->MoveDestination();
  // Strength does not help once three places are filled: even 400 is refused, and a refusal leaves
  // the warrior's destination as it was.
  EXPECT_FALSE(grid->ArrangeForLeader(leaders[3]));
  EXPECT_EQ(leaders[3]->MoveDestination(), destination);

  // A dead leader still holds its place.
  leaders[1]->TakeDamage(nullptr, 1.0e6f, 0, false);
  // Six seconds give the death time to run its course; the place is still taken and the strongest
  // leader is still refused.
  Step(64 * 6);
  EXPECT_TRUE(grid->SlotTaken(0));
  EXPECT_FALSE(grid->ArrangeForLeader(leaders[3]));
}

}  // namespace
