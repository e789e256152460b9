// The battle state hash: equal runs hash equal, and each part of the battle state it covers moves it.
#include <functional>
#include <string>
#include <vector>

#include "TeamFixture.h"
#include "battle/BattleStateHash.h"

using namespace battletest;

namespace {

// Drives a small battle through the team fixture and checks what moves its hash. Run rebuilds the
// battle from a seed and samples the hash as it advances, so whole runs can be compared. Populate
// supplies the same opening to those runs and to the test that changes one piece of state at a
// time.
class BattleStateHashTest : public TeamFixture {
 protected:
  // A fresh battle from `seed`: castles, a deer, hunters and swordmen of both sides fighting.
  std::vector<uint64_t> Run(uint64_t seed, int seconds) {
    // Each run rebuilds everything from the seed, so two calls in one test can be compared; the
    // teams made below replace the previous run's pointers.
    Restart(seed);
    BuildBattle(Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    Populate();
    std::vector<uint64_t> trace;
    for (int s = 0; s < seconds; ++s) {
      // One sample per 64 steps: Run(7, 12) advances 768 steps and returns 12 hashes, so a
      // mismatch shows in which interval the runs parted.
      Step(64);
      trace.push_back(BattleStateHash::Compute(manager));
    }
    return trace;
  }

  void Populate() {
    MakeCastles(50, 50);
    manager->SpawnDeadDeer({-20, 0, 0}, engine::Quaternion(), 1000.0f, 0);
    player->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false);
    for (int i = 0; i < 3; ++i) {
      player->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
      bot->SpawnTroop(AllTroopName::SwordMan, true, 0, 0, false, 0, false);
    }
    player->SetArmyState(ArmyState::Attack, true);
    bot->SetArmyState(ArmyState::Attack, true);
  }
};

TEST_F(BattleStateHashTest, EqualRunsGiveEqualTracesAndAnotherSeedAnotherOne) {
  const std::vector<uint64_t> a = Run(7, 12);
  const std::vector<uint64_t> b = Run(7, 12);
  EXPECT_EQ(a, b);
  // The battle moves: the trace is not one value repeated.
  EXPECT_NE(a.front(), a.back());
  const std::vector<uint64_t> c = Run(8, 12);
  EXPECT_NE(a.back(), c.back());
}

TEST_F(BattleStateHashTest, EachCoveredPartOfTheStateMovesTheHash) {
  Populate();
  Step(10);
  Troop* sword = nullptr;
  // Keeps the last swordman found; which of the three it is doesn't matter.
  for (Troop* t : player->ManagedTroops())
    if (t->TroopName() == AllTroopName::SwordMan) sword = t;
  ASSERT_NE(sword, nullptr);
  Castle* castle = player->MainCastle();
  ASSERT_NE(castle, nullptr);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Each entry must really alter the state left by the ten steps and the entries before it:
  // setting a value already held would leave the hash equal and fail the test.
  const std::vector<Change> changes{
      {"a unit moved by a millimetre",
       [&] { sword->transform()->SetPosition(sword->Position() + engine::Vector3(0.001f, 0, 0)); }},
      {"hit points", [&] { sword->SetHitPoint(sword->RuntimeBattleStats().hitPoint - 1.0f); }},
      {"troop state", [&] { sword->SetCurrentState(TroopState::Hurt); }},
      {"troop behaviour", [&] { sword->SetCurrentBehaviour(TroopBehaviours::Patrol); }},
      {"castle food", [&] { castle->SetManufacturedFoods(castle->ManufacturedFoods() + 1); }},
      {"castle queue", [&] { castle->OrderSpawn(AllTroopName::SwordMan, 5.0f, 0, 1, {}, 0, 0.0f); }},
      {"army state", [&] { bot->SetCurrentArmyState(ArmyState::Entrench); }},
      {"simulation draw", [] { engine::Random::Simulation().value(); }},
  };
  for (const Change& c : changes) {
    // Taken anew for each change because the changes pile up. No step runs in between, so only the
    // applied change can account for a difference.
    const uint64_t before = BattleStateHash::Compute(manager);
    c.apply();
    EXPECT_NE(BattleStateHash::Compute(manager), before) << c.what;
  }

  // Presentation is not part of the battle.
  const uint64_t before = BattleStateHash::Compute(manager);
  // Unlike the simulation draw above, draws from these two streams must leave the hash alone.
  engine::Random::Cosmetic().value();
  engine::Random::Rewards().value();
  EXPECT_EQ(BattleStateHash::Compute(manager), before);
  EXPECT_EQ(BattleStateHash::Compute(), before) << "the scene's unit manager by default";
}

TEST_F(BattleStateHashTest, HexIsSixteenDigits) {
  // Zero shows that leading zeros are padded, not dropped.
  EXPECT_EQ(BattleStateHash::ToHex(0), "0000000000000000");
  EXPECT_EQ(BattleStateHash::ToHex(0xcbf29ce484222325ull), "cbf29ce484222325");
}

}  // namespace
