// A unit's statistics and damage: the random damage floor, critical hits, the strength estimate, base
// statistics with talents and the bonus factor, spell buffs, healing and the artifact-set bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "abilities/kinds/Talent.h"
#include "abilities/TroopClothSet.h"
#include "engine/core/ComponentRegistry.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using engine::Vector3;

// Hits, heals and buffs single troops and compares their statistics with results worked out by
// hand. Victims and attackers are placed 40 units apart, so the only damage is what a test deals
// itself through TakeDamage. Damage and healing change the hit points within the call, while buffs
// and the change to the death state wait for the next Step(). The damage texts are counted as a
// second record of what a hit did, which is why some tests release them between rounds. Base
// statistics are built from the given values, talents, cloth set and bonus factor, and buffs then
// act on the runtime copy.
class UnitStatsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildBattle();
  }
  // Two idle troops facing each other, far apart so they never engage.
  Troop* Victim(const UnitBattleStats& s) { return Spawn("SwordMan", 2, {20, 0, 0}, s); }
  Troop* Attacker(float damage) { return Spawn("SwordMan", 1, {-20, 0, 0}, Stats(100, damage)); }
};

// The floor is a random 0..4 that wins over a smaller raw damage, whatever makes it small.
TEST_F(UnitStatsTest, DamageBelowTheFloorDealsTheFloorAndBlockedOnlyAtZero) {
  struct Case {
    const char* what;
    float block;
    float blockPercent;  // BlockDmgPercent buff, 0 for none
  };
  // The first case leaves 10 - 50 = -40 and the second 10 * (1 - 1) = 0. Both lie below the floor,
  // reached by different ways.
  for (const Case& c : {Case{"block larger than the hit", 50.0f, 0.0f}, Case{"full damage block buff", 0.0f, 100.0f}}) {
    SCOPED_TRACE(c.what);
    // At most 4 points a hit over 200 hits is 800, so the victim survives the loop with ease.
    Troop* victim = Victim(Stats(100000, 0, 1.5f, 1.0f, 3.0f, 12.0f, c.block));
    Troop* attacker = Attacker(10);
    if (c.blockPercent > 0) victim->TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, c.blockPercent, true, 1000);
    Step();
    std::set<int> seen;
    int zeroHits = 0;
    for (int i = 0; i < 200; ++i) {
      float before = victim->RuntimeBattleStats().hitPoint;
      // An amount of -1 means that the sender's own attack damage is used.
      victim->TakeDamage(attacker, -1, 0, true);
      float dealt = before - victim->RuntimeBattleStats().hitPoint;
      ASSERT_GE(dealt, 0.0f);
      ASSERT_LE(dealt, 4.0f);
      ASSERT_EQ(dealt, std::floor(dealt));
      seen.insert(static_cast<int>(dealt));
      if (dealt == 0.0f) ++zeroHits;
    }
    // With 200 draws over five values, a missing one is practically impossible unless the range
    // itself has changed.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    int blocked = 0, numbers = 0;
    // No frame is stepped during the loop, so the texts of all 200 hits are still active and can
    // be matched with the hits: "BLOCKED" for zero, a number otherwise.
    for (HUDTextBehaviour* t : ActiveTexts()) {
      if (t->TextMesh()->text == "BLOCKED") {
        ++blocked;
      } else {
        ++numbers;
      }
    }
    EXPECT_EQ(blocked, zeroHits);
    EXPECT_EQ(numbers, 200 - zeroHits);
    manager->ClearAll();
    // Texts left from this case would otherwise be counted in the next one.
    hudManager->TextPool()->ReleaseAll();
    Step();
  }
}

TEST_F(UnitStatsTest, TheFloorWinsOverTheRemainingHitPoints) {
  Troop* victim = Victim(Stats(1, 0));
  Troop* attacker = Attacker(100);
  Step();
  victim->TakeDamage(attacker, 100, 0, false);
  // Capped by the remaining hit point unless the floor was higher; hit points may go below 0 until the step.
  float left = victim->RuntimeBattleStats().hitPoint;
  EXPECT_LE(left, 0.0f);
  // One hit point is left and the floor is at most 4, so 1 - 4 = -3 is the lowest possible result.
  EXPECT_GE(left, -3.0f);
  EXPECT_TRUE(victim->gameObject()->activeSelf());
  EXPECT_FALSE(victim->IsThisValidForAttack());
  // The lethal hit only puts the troop in the hurt state. It can no longer be attacked, but death
  // waits for its next step.
  EXPECT_EQ(victim->CurrentState(), TroopState::Hurt);
  Step();
  EXPECT_EQ(victim->CurrentState(), TroopState::Death);
}

TEST_F(UnitStatsTest, CriticalAddsItsPercentageBeforeTheBlockAndUsesItsOwnText) {
  Troop* victim = Victim(Stats(1000, 0, 1.5f, 1.0f, 3.0f, 12.0f, 10));
  Troop* attacker = Attacker(100);
  Step();
  victim->TakeDamage(attacker, -1, 70, true);
  // 100 plus 70 percent is 170, less the block of 10 makes 160. Taking the block off first would
  // give 90 * 1.7 = 153.
  EXPECT_FLOAT_EQ(victim->RuntimeBattleStats().hitPoint, 1000 - (170 - 10));
  EXPECT_FLOAT_EQ(victim->AllDamageTaken(), 160);
  EXPECT_FLOAT_EQ(attacker->AllDamageDealed(), 160);
  EXPECT_EQ(victim->LastAttackerEnemy(), attacker);
  EXPECT_EQ(attacker->LastVictimIHurt(), victim);
  std::vector<HUDTextBehaviour*> texts = ActiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->gameObject()->name, "Text-CriticalDamage");
  EXPECT_EQ(texts[0]->TextMesh()->text, "160");
  // An explicit amount takes the place of the attacker's 100, and the block still applies: 50.5 -
  // 10 = 40.5.
  victim->TakeDamage(attacker, 50.5f, 0, true);
  texts = ActiveTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->gameObject()->name, "Text-NormalDamage");
  EXPECT_EQ(texts[1]->TextMesh()->text, "41");  // 40.5 rounded up
}

TEST_F(UnitStatsTest, HitWithoutSenderAndWithoutDamageIsIgnoredAndLogged) {
  battletest::LogCapture logs;
  Troop* victim = Victim(Stats(100, 0));
  Step();
  // With -1 the amount has to be read from the sender, and there is none. The explicit 30 further
  // down needs no sender and goes through.
  victim->TakeDamage(nullptr, -1, 0, true);
  EXPECT_FLOAT_EQ(victim->RuntimeBattleStats().hitPoint, 100);
  EXPECT_EQ(logs.Count("without sender"), 1);
  victim->TakeDamage(nullptr, 30, 0, false);
  EXPECT_FLOAT_EQ(victim->RuntimeBattleStats().hitPoint, 70);
}

TEST_F(UnitStatsTest, StrengthEstimateNeverDividesByZeroAndIsNeverNegative) {
  Troop* t = Victim(Stats(100, 30, 1.5f, 2.0f, 3.0f, 12.0f, 2));
  EXPECT_EQ(t->EstimatedStrength(), 215);  // 30 / 2 + 100 * 2
  t->strengthMultiplier = 0;
  // Changing the multiplier does not refresh the estimate, so it is asked for here.
  // SetBattleBaseStats below refreshes it by itself.
  t->EstimateStrength();
  EXPECT_EQ(t->EstimatedStrength(), 0);
  t->strengthMultiplier = 1;
  // A plain division would be 5 / 0; the estimate is 0 instead, even though the unit has hit
  // points.
  t->SetBattleBaseStats(Stats(10, 5, 1.5f, 0.0f), 0);  // no attack time, like castles and deer
  EXPECT_EQ(t->EstimatedStrength(), 0);
  // 2.5 / 1 + 1 * 0 = 2.5, a tie, which shows the rounding rule.
  t->SetBattleBaseStats(Stats(1, 2.5f, 1.5f, 1.0f, 3, 12, 0), 0);
  EXPECT_EQ(t->EstimatedStrength(), 2);  // 2.5 rounds to the even neighbour
  // A negative block makes the raw value 0 / 1 + 10 * -1 = -10, which is raised to 0.
  t->SetBattleBaseStats(Stats(10, 0, 1.5f, 1.0f, 3, 12, -1), 0);
  EXPECT_EQ(t->EstimatedStrength(), 0);
}

// A talent that adds a fixed amount and a percentage of the owner's base attack damage.
class TestTalent : public Talent {
 public:
  // At level 3 with a base damage of 20 this gives 30 hit points and 20 * 0.1 * 3 = 6 damage. The
  // expected result needs the owner's plain damage here, before talents and the bonus factor are
  // applied.
  UnitBattleStats CalculateBonusStats() override {
    UnitBattleStats b;
    b.hitPoint = 10.0f * static_cast<float>(Level());
    b.attackDamage = Owner()->BaseBattleStats().attackDamage * 0.1f * static_cast<float>(Level());
    // Does not grow with the level, so the sight range rises by exactly 1.
    b.sightRange = 1.0f;
    return b;
  }
};
ENGINE_REGISTER_COMPONENT(TestTalent, "TestTalent");

TEST_F(UnitStatsTest, BaseStatisticsAddTalentsAndScaleHitPointsAndDamageByTheBonus) {
  // Talents are part of the template.
  for (auto& h : manager->GetTroopPool()->Prefabs())
    if (h->gameObject()->name == "SwordMan") h->gameObject()->AddComponent<TestTalent>()->limitedLevelUpgrade = 3;
  // Spawned only after the template has been changed, since the talent reaches the troop as part
  // of its template, its limit of 3 included.
  Troop* t = Victim(Stats(100, 20));
  auto* talent = t->GetComponent<TestTalent>();
  ASSERT_NE(talent, nullptr);
  EXPECT_EQ(talent->limitedLevelUpgrade, 3);
  t->SetTalentsLevel({5});
  EXPECT_EQ(talent->Level(), 3);  // capped by its limit
  t->SetBattleBaseStats(Stats(100, 20), 0.5f);
  UnitBattleStats b = t->BaseBattleStats();
  // The talent is added first and the factor applied to the sum: 130 * 1.5 = 195. For the damage
  // it is 26 * 1.5 = 39.
  EXPECT_FLOAT_EQ(b.hitPoint, (100 + 30) * 1.5f);
  EXPECT_FLOAT_EQ(b.attackDamage, (20 + 6) * 1.5f);
  EXPECT_FLOAT_EQ(b.sightRange, 13.0f);  // the bonus factor leaves the rest alone
  // Without buffs the runtime statistics equal the base ones.
  EXPECT_EQ(t->RuntimeBattleStats(), b);
  // A talent with no entry in the list goes back to level 0 and does not keep its old one.
  t->SetTalentsLevel({});
  EXPECT_EQ(talent->Level(), 0);
}

TEST_F(UnitStatsTest, MultiplyingStatisticsDividesTheAttackTime) {
  UnitBattleStats s = Stats(100, 10, 2, 1.0f, 4) * 2.0f;
  EXPECT_FLOAT_EQ(s.hitPoint, 200);
  EXPECT_FLOAT_EQ(s.attackRange, 4);
  // A shorter attack time is the stronger one, so doubling the statistics halves it.
  EXPECT_FLOAT_EQ(s.baseAttackTime, 0.5f);
  EXPECT_FLOAT_EQ((Stats(1, 2) + Stats(3, 4)).attackDamage, 6);
}

TEST_F(UnitStatsTest, SpellBuffsCompoundAddUpAndExpire) {
  Troop* t = Victim(Stats(100, 20, 1.5f, 1.0f, 3.0f, 12.0f, 10));
  Step();
  t->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, 50, false, 10);
  // Speed buffs multiply: 1.5 * 0.5 = 0.75.
  t->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, -50, false, 10);
  t->TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, 30, false, 10);
  // Blocks add up instead: 1 - (0.3 + 0.2) = 0.5, where multiplying them would give 0.7 * 0.8 =
  // 0.56.
  t->TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, 20, false, 10);
  t->TakeSpellBuff(TroopSpellBuff::ChangeDamage, 50, true, 10);
  t->TakeSpellBuff(TroopSpellBuff::ChangeArmor, 5, false, 10);
  t->TakeSpellBuff(TroopSpellBuff::AttackKillPercent, 25, false, 10);
  // The buffs reach the statistics only when the troop takes its step.
  Step();
  EXPECT_FLOAT_EQ(t->SpeedMultiplier(), 0.75f);  // compounding, not 1
  EXPECT_FLOAT_EQ(t->DmgTakeMultiplier(), 0.5f);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().attackDamage, 30);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().damageBlock, 15);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().attackKillPercent, 0.25f);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().movementSpeed, 3);  // speed acts through the multiplier
  // Ten seconds of frames and one more, so the check does not sit on the very frame on which the
  // buffs run out.
  Step(10 * 64 + 1);
  EXPECT_TRUE(t->TakenBuffs().empty());
  EXPECT_FLOAT_EQ(t->SpeedMultiplier(), 1.0f);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().attackDamage, 20);

  // A slow below -100 % stops the troop instead of running it backwards.
  t->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, -150, false, 1);
  Step();
  // 1 - 1.5 would be -0.5; the multiplier stops at 0.
  EXPECT_FLOAT_EQ(t->SpeedMultiplier(), 0.0f);
}

// Each buff kind for one second of frames on a unit of 200 hit points (at 100), attack 20 and block 10.
TEST_F(UnitStatsTest, TheBuffTable) {
  struct Case {
    const char* what;
    std::vector<RuntimeSpellBuff> buffs;  // kind, value, percent, duration
    // The state expected after one second. Speed and damage taken are multipliers around 1; kill
    // and spawn are fractions, so a buff of 25 percent reads 0.25.
    float hp, attack, block, speed, taken, kill, spawn;
    bool percentAfter;  // the first record reads as a percentage after the step
  };
  using B = TroopSpellBuff;
  auto b = [](B kind, float value, bool percent, float duration) {
    return RuntimeSpellBuff{kind, value, percent, duration, duration};
  };
  // Shares of health refer to the full 200 hit points: healing 10 percent gives 20, and bleeding 5
  // percent a second takes 10. Three slows are needed in their row, since two leave 0.2 * 0.2 =
  // 0.04 and only the third, with a factor of -1, pushes the product below 0. Buffs that change a
  // statistic last 2 seconds, so they are still active when it is read.
  const Case cases[] = {
      {"heal spread over its duration", {b(B::RestoreHP, 10, false, 1)}, 110, 20, 10, 1, 1, 0, 0, false},
      {"heal of a share at once", {b(B::RestoreHP, 10, true, 0)}, 120, 20, 10, 1, 1, 0, 0, true},
      {"heal past full", {b(B::RestoreHP, 1000, false, 0)}, 200, 20, 10, 1, 1, 0, 0, false},
      {"speed, always a percentage", {b(B::ChangeSpeed, 50, false, 2)}, 100, 20, 10, 1.5f, 1, 0, 0, true},
      {"damage flat", {b(B::ChangeDamage, 5, false, 2)}, 100, 25, 10, 1, 1, 0, 0, false},
      {"damage share", {b(B::ChangeDamage, 50, true, 2)}, 100, 30, 10, 1, 1, 0, 0, true},
      {"armour flat", {b(B::ChangeArmor, 2, false, 2)}, 100, 20, 12, 1, 1, 0, 0, false},
      {"armour share", {b(B::ChangeArmor, 50, true, 2)}, 100, 20, 15, 1, 1, 0, 0, true},
      {"bleeding per second", {b(B::LeakBloodPS, 10, false, 2)}, 90, 20, 10, 1, 1, 0, 0, false},
      {"bleeding a share per second", {b(B::LeakBloodPS, 5, true, 2)}, 90, 20, 10, 1, 1, 0, 0, true},
      {"a clot over its duration", {b(B::LeakBloodClot, 16, false, 1)}, 84, 20, 10, 1, 1, 0, 0, false},
      {"block, always a percentage", {b(B::BlockDmgPercent, 30, false, 2)}, 100, 20, 10, 1, 0.7f, 0, 0, true},
      {"stacked blocks stop at 0", {b(B::BlockDmgPercent, 90, true, 2), b(B::BlockDmgPercent, 90, true, 2)},
       100, 20, 10, 1, 0, 0, 0, true},
      {"stacked slows stop at 0", {b(B::ChangeSpeed, -80, true, 2), b(B::ChangeSpeed, -80, true, 2),
                                   b(B::ChangeSpeed, -200, true, 2)}, 100, 20, 10, 0, 1, 0, 0, true},
      {"attack kill, always a percentage", {b(B::AttackKillPercent, 25, false, 2)}, 100, 20, 10, 1, 1, 0.25f, 0, true},
      {"spawn time", {b(B::ReduceSpawnTimePercent, 20, false, 2)}, 100, 20, 10, 1, 1, 0, 0.2f, false},
      {"bleeding to 0 stops there", {b(B::LeakBloodPS, 500, false, 2)}, 0, 20, 10, 1, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Troop* t = Victim(Stats(200, 20, 1.5f, 1.0f, 3.0f, 12.0f, 10));
    Step();
    t->TakeDamage(nullptr, 110, 0, false);  // 110 - block 10
    ASSERT_FLOAT_EQ(t->RuntimeBattleStats().hitPoint, 100);
    for (const RuntimeSpellBuff& r : c.buffs) t->TakeSpellBuff(r.buff, r.value, r.isPercent, r.duration);
    // Taken after the first step, because a kind that always works in percent must have set the
    // flag by then even if the buff was given without it.
    const bool percentAfter = [&] {
      Step();
      return !t->TakenBuffs().empty() && t->TakenBuffs().front().isPercent;
    }();
    // Together with the step above this makes 64 frames, one second, so the effects per second
    // have run for exactly that long.
    Step(63);
    const UnitBattleStats s = t->RuntimeBattleStats();
    EXPECT_NEAR(s.hitPoint, c.hp, 1e-3);
    EXPECT_FLOAT_EQ(s.attackDamage, c.attack);
    EXPECT_FLOAT_EQ(s.damageBlock, c.block);
    EXPECT_FLOAT_EQ(t->SpeedMultiplier(), c.speed);
    EXPECT_FLOAT_EQ(t->DmgTakeMultiplier(), c.taken);
    EXPECT_FLOAT_EQ(s.attackKillPercent, c.kill);
    EXPECT_FLOAT_EQ(s.reduceSpawnTimePercent, c.spawn);
    // A buff of duration 0 is gone after its first step and leaves no record to read, so the flag
    // is not compared for it.
    if (c.buffs.front().duration > 0) {
      EXPECT_EQ(percentAfter, c.percentAfter);
    }
    manager->ClearAll();
    Step();
  }
}

// With stacked blocks below 0 a hit weaker than the block would turn into damage: 10 against a block of
// 20 at -0.8 would deal 8. Clamped, it deals only the random minimum.
TEST_F(UnitStatsTest, StackedBlocksNeverTurnAWeakHitIntoDamage) {
  Troop* victim = Victim(Stats(100000, 0, 1.5f, 1.0f, 3.0f, 12.0f, 20));
  Troop* attacker = Attacker(10);
  for (int i = 0; i < 2; ++i) victim->TakeSpellBuff(TroopSpellBuff::BlockDmgPercent, 90, true, 100);
  Step();
  for (int i = 0; i < 50; ++i) {
    const float before = victim->RuntimeBattleStats().hitPoint;
    victim->TakeDamage(attacker, -1, 0, false);
    // A block factor of -0.8 would give 10 + 16, or 10 - 20 turned round into 8, if it were let
    // through; with a clamp the loss stays within the random minimum of 0 to 4.
    ASSERT_LE(before - victim->RuntimeBattleStats().hitPoint, 4.0f);
  }
}

TEST_F(UnitStatsTest, HealthBuffsAndHealing) {
  Troop* t = Victim(Stats(100, 0));
  Step();
  t->TakeDamage(nullptr, 60, 0, false);
  Step();
  // Duration 0 restores the whole amount at once and is gone in the same step.
  t->TakeSpellBuff(TroopSpellBuff::RestoreHP, 20, true, 0);
  Step();
  // 100 - 60 leaves 40, and 20 percent of the full 100 brings it to 60.
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().hitPoint, 60);
  EXPECT_TRUE(t->TakenBuffs().empty());
  // Clot: 16 hit points spread over one second.
  t->TakeSpellBuff(TroopSpellBuff::LeakBloodClot, 16, false, 1);
  Step(64);
  EXPECT_NEAR(t->RuntimeBattleStats().hitPoint, 44, 1e-3);
  // Healing stops at full health and shows the whole part.
  hudManager->TextPool()->ReleaseAll();
  Step();
  // Only 56 points are missing from 44 to 100, and the text shows what was restored and not the
  // 1000 asked for.
  t->TakeHealth(1000);
  EXPECT_FLOAT_EQ(t->RuntimeBattleStats().hitPoint, 100);
  ASSERT_EQ(ActiveTexts().size(), 1u);
  EXPECT_EQ(ActiveTexts()[0]->gameObject()->name, "Text-HealthRestore");
  EXPECT_EQ(ActiveTexts()[0]->TextMesh()->text, "56");
  t->TakeHealth(10);
  // The one text still counted is the earlier "56"; the second healing adds none.
  EXPECT_EQ(ActiveTexts().size(), 1u);  // at full health nothing shows
}

TEST_F(UnitStatsTest, DeadUnitsAreNotHealedBack) {
  Troop* t = Victim(Stats(100, 0));
  Step();
  t->TakeDamage(nullptr, 200, 0, false);
  // Healed between the lethal hit and the step that handles the death. This is the moment when
  // added hit points could undo a death.
  t->TakeHealth(50);
  EXPECT_LE(t->RuntimeBattleStats().hitPoint, 0.0f);
}

TEST_F(UnitStatsTest, OnlyTheChronosSetAddsStatistics) {
  Troop* chronos = manager->SpawnTroop("SwordMan", 1, {0, 0, 0}, engine::Quaternion(), Stats(100, 40, 1.5f, 2.0f, 4.0f),
                                       {}, static_cast<int>(TroopClothSets::Chronos), {}, 0, false, true, false, 0);
  UnitBattleStats b = chronos->BaseBattleStats();
  EXPECT_FLOAT_EQ(b.attackDamage, 48);      // + 20 %
  EXPECT_FLOAT_EQ(b.baseAttackTime, 1.5f);  // - 25 %
  EXPECT_FLOAT_EQ(b.movementSpeed, 4.4f);   // + 10 %
  EXPECT_FLOAT_EQ(b.hitPoint, 100);
  // The set's bonus is part of the base statistics, so base and runtime values agree without any
  // buff.
  EXPECT_EQ(chronos->RuntimeBattleStats(), b);
  Troop* ares = manager->SpawnTroop("SwordMan", 1, {3, 0, 0}, engine::Quaternion(), Stats(100, 40, 1.5f, 2.0f, 4.0f),
                                    {}, static_cast<int>(TroopClothSets::Ares), {}, 0, false, true, false, 0);
  // Another set leaves the attack damage at its given 40, so the bonus belongs to the one set and
  // not to wearing a set at all.
  EXPECT_FLOAT_EQ(ares->BaseBattleStats().attackDamage, 40);
}

// The capsule's size is kept on the unit for its enemies' reads: an edit, a removed capsule and a new one
// are all seen at the next read.
TEST_F(UnitStatsTest, TheCapsuleSizeFollowsEditsAndTheCapsuleComingAndGoing) {
  Troop* t = Victim(Stats(100, 0));
  engine::CharacterController* capsule = t->Controller();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(t->ColliderRadius(), capsule->radius.get());
  const float headBefore = t->HeadHUDPosition().y;

  capsule->radius = 1.25f;
  // The edit is made on the capsule alone, without a call on the troop. Two units more height lift
  // the head point by only half of that, 1 unit.
  capsule->height = capsule->height.get() + 2.0f;
  EXPECT_FLOAT_EQ(t->ColliderRadius(), 1.25f);
  EXPECT_FLOAT_EQ(t->HeadHUDPosition().y, headBefore + 1.0f);

  engine::Destroy(capsule);
  // The destroyed capsule is checked after a step, which gives the engine the frame it needs to
  // carry out the removal.
  Step();
  EXPECT_EQ(t->Controller(), nullptr);
  // Without a capsule the size reads as zero, so enemies can still ask for it.
  EXPECT_FLOAT_EQ(t->ColliderRadius(), 0.0f);
  EXPECT_FLOAT_EQ(t->ColliderHeight(), 0.0f);

  // Added through the game object and not through the troop, so the unit has to notice the new
  // capsule by itself on the next read.
  auto* replaced = t->gameObject()->AddComponent<engine::CharacterController>();
  replaced->radius = 0.7f;
  EXPECT_EQ(t->Controller(), replaced);
  EXPECT_FLOAT_EQ(t->ColliderRadius(), 0.7f);
}

}  // namespace
