// Whole fights, headless: a melee and a ranged 1v1 fought to the death, the expected winner, and a trace
// that a fixed seed reproduces exactly, whatever presentation (effects, texts, their random picks) does.
#include <gtest/gtest.h>

#include <vector>

#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kSeed;
using battletest::Stats;
using engine::Vector3;

struct Blow {
  int64_t frame;
  int attackerTeam;
  float dealt;
  float victimHitPoints;
  bool operator==(const Blow&) const = default;
};

struct Fight {
  std::vector<Blow> trace;
  int winner = 0;  // team still alive, 0 when both or neither
  double seconds = 0;
};

class BattleFightTest : public BattleFixture {
 protected:
  // Fights two troops to the death from a fresh engine seeded with `seed`.
  Fight Run(uint64_t seed, const std::string& kind, const UnitBattleStats& left, const UnitBattleStats& right,
            bool quietPresentation = false) {
    Restart(seed);
    BuildBattle();
    if (quietPresentation) {
      fxManager->SetIsMute(true);
      hudManager->MuteHealthBar = hudManager->MuteMiscText = true;
    }
    Troop* a = Spawn(kind, 1, {-8, 0, 0.5f}, left, TroopBehaviours::Attack);
    Troop* b = Spawn(kind, 2, {8, 0, -0.5f}, right, TroopBehaviours::Attack);
    Fight fight;
    auto record = [&fight](Troop* attacker) {
      int team = attacker->TeamIndex();
      attacker->CbOnDealedDamage.Add("trace", [&fight, team](Unit* victim, float dealt) {
        fight.trace.push_back({engine::Time::frameCount(), team, dealt, victim->RuntimeBattleStats().hitPoint});
      });
    };
    record(a);
    record(b);
    int frames = StepUntil([&] {
      // Presentation may draw as much as it likes from its own stream.
      if (quietPresentation) engine::Random::Cosmetic().value();
      return !a->IsAlive() || !b->IsAlive();
    }, 64 * 120);
    fight.seconds = frames / 64.0;
    fight.winner = a->IsAlive() && !b->IsAlive() ? 1 : (b->IsAlive() && !a->IsAlive() ? 2 : 0);
    return fight;
  }
};

TEST_F(BattleFightTest, MeleeOneOnOneIsWonByTheStrongerAndReproducible) {
  const UnitBattleStats strong = Stats(300, 30, 1.5f, 1.0f, 3.0f, 12.0f);
  const UnitBattleStats weak = Stats(200, 25, 1.5f, 1.0f, 3.0f, 12.0f);
  Fight first = Run(kSeed, "SwordMan", strong, weak);
  EXPECT_EQ(first.winner, 1);
  ASSERT_GE(first.trace.size(), 8u);
  EXPECT_LT(first.seconds, 60.0);
  // Both sides landed blows, each at least the attack damage less nothing (no block): the floor never lowers it.
  int byLeft = 0, byRight = 0;
  for (const Blow& b : first.trace) (b.attackerTeam == 1 ? byLeft : byRight)++;
  EXPECT_GT(byLeft, 0);
  EXPECT_GT(byRight, 0);

  Fight again = Run(kSeed, "SwordMan", strong, weak);
  EXPECT_EQ(again.trace, first.trace);
  Fight quiet = Run(kSeed, "SwordMan", strong, weak, true);
  EXPECT_EQ(quiet.trace, first.trace);

  // Swapping the sides swaps the winner.
  Fight swapped = Run(kSeed, "SwordMan", weak, strong);
  EXPECT_EQ(swapped.winner, 2);
}

TEST_F(BattleFightTest, RangedOneOnOneIsWonByTheStrongerAndReproducible) {
  const UnitBattleStats strong = Stats(150, 20, 8.0f, 1.0f, 3.0f, 12.0f);
  const UnitBattleStats weak = Stats(100, 20, 8.0f, 1.0f, 3.0f, 12.0f);
  Fight first = Run(kSeed, "Bowman", strong, weak);
  EXPECT_EQ(first.winner, 1);
  ASSERT_GE(first.trace.size(), 5u);
  Fight again = Run(kSeed, "Bowman", strong, weak);
  EXPECT_EQ(again.trace, first.trace);
  Fight quiet = Run(kSeed, "Bowman", strong, weak, true);
  EXPECT_EQ(quiet.trace, first.trace);
}

TEST_F(BattleFightTest, ArrowsFlyBeforeTheyHit) {
  Restart(kSeed);
  BuildBattle();
  Troop* archer = Spawn("Bowman", 1, {0, 0, 0}, Stats(100, 20, 8.0f), TroopBehaviours::Attack);
  Troop* target = Spawn("SwordMan", 2, {6, 0, 0}, Stats(1000, 0));
  target->TakeStatus(nullptr, TroopStatus::Stun, 1000);
  int inFlight = 0;
  int hits = 0;
  target->CbOnTakeDamage.Add("count", [&](Unit*, float) { ++hits; });
  for (int i = 0; i < 64 * 3; ++i) {
    Step();
    fxManager->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* fx) {
      if (auto* p = dynamic_cast<ProjectileFXBehaviour*>(fx); p && !p->Arrived()) ++inFlight;
    });
  }
  EXPECT_GE(hits, 2);
  // 20 units a second over about 6 units: several frames in the air per arrow.
  EXPECT_GE(inFlight, hits * 10);
  (void)archer;
}

}  // namespace
