// The troop machine: attack rhythm against the clips' event times, statuses and their priority, death,
// burial and the return to the pool, and the outright kill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/TroopClothSet.h"
#include "core/EventDispatcher.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kDt;
using battletest::Stats;
using battletest::TroopTemplate;
using engine::Vector3;

// Steps a small battle frame by frame and checks how a troop's state machine behaves over time.
// The fixture adds two odd templates to the default list before the battle is built, and the tests
// then spawn troops by template name. Attack tests pit an attacker of team 1 against a stunned
// dummy of team 2, and RecordAttacks turns the dummy's damage callbacks into game times. Many
// effects show only after the next Step(), so the order of command, step and expectation is part
// of what is tested. Loops over cases clear the manager and step once before the next round.
class TroopMachineTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    std::vector<TroopTemplate> troops = DefaultTroops();
    TroopTemplate twice = Template("DoubleHitter", UnitType::SwordMan, AllTroopName::SwordMan);
    // One clip stands in for both attacks and the critical, so whichever of them the troop picks,
    // the hit test runs with the double event.
    twice.attackClip1 = twice.attackClip2 = twice.criticalClip = "Clips/DoubleHit";
    TroopTemplate forever = Template("EndlessDeath", UnitType::SwordMan, AllTroopName::SwordMan);
    forever.deathClip = "Clips/DeathForever";
    troops.push_back(twice);
    troops.push_back(forever);
    // The list has to be complete at this point, because the tests spawn both extra kinds by name
    // from the battle built here.
    BuildBattle(troops);
  }

  // A target that never fights back: stunned for good.
  Troop* Dummy(Vector3 at, float hp = 1.0e6f) {
    Troop* t = Spawn("SwordMan", 2, at, Stats(hp, 0));
    // The stun of a million seconds outlasts any test here, and the default million hit points
    // keep ordinary hits from ending the measurement by killing the dummy.
    t->TakeStatus(nullptr, TroopStatus::Stun, 1.0e6f);
    return t;
  }
};

// Game times of the hits an attacker lands on a dummy, and when the attacker first started attacking.
struct HitLog {
  std::vector<double> hits;
  // Stays negative until the attack state is first seen, so the recorder can use the sign as its
  // "not yet" mark.
  double firstAttack = -1;
};

HitLog RecordAttacks(BattleFixture& f, Troop* attacker, Troop* victim, int frames) {
  HitLog log;
  // The callback holds a reference to the local log. It is removed again before the function
  // returns, since a later hit would otherwise write into a log that no longer exists.
  victim->CbOnTakeDamage.Add("test", [&log](Unit*, float) { log.hits.push_back(engine::Time::time()); });
  for (int i = 0; i < frames; ++i) {
    f.Step();
    // Looked at after the step, so the time kept is that of the first frame that ended in the
    // attack state; later attacks leave it alone.
    if (log.firstAttack < 0 && attacker->CurrentState() == TroopState::Attack) log.firstAttack = engine::Time::time();
  }
  victim->CbOnTakeDamage.Remove("test");
  return log;
}

TEST_F(TroopMachineTest, AttackRhythmFollowsTheAttackTimeNotTheClipLength) {
  struct Case {
    float attackTime;
    float speedBuff;  // percent, 0 for none
  };
  // The periods come out as 1, 0.5 and 1 / (1 + 100 / 100) = 0.5 seconds. The last two cases reach
  // the same rhythm by different ways, a shorter attack time and a doubled speed.
  for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, 0.0f}, Case{1.0f, 100.0f}}) {
    SCOPED_TRACE(testing::Message() << "attack time " << c.attackTime << ", speed buff " << c.speedBuff);
    Troop* victim = Dummy({1.2f, 0, 0});
    Troop* attacker = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10, 1.5f, c.attackTime), TroopBehaviours::Attack);
    if (c.speedBuff > 0) attacker->TakeSpellBuff(TroopSpellBuff::ChangeSpeed, c.speedBuff, true, 1000);
    const double period = c.attackTime / (1.0 + c.speedBuff / 100.0);
    // Eight periods leave room for the six hits asked for below: the first hit takes half a
    // period, and each cycle may run up to three frames long.
    HitLog log = RecordAttacks(*this, attacker, victim, static_cast<int>(8 * period / kDt));
    // An assertion that stops the test, because the checks that follow index the list of hits
    // directly.
    ASSERT_GE(log.hits.size(), 6u);
    // Every attack clip has its event halfway, and the clip plays for the attack time: the first hit
    // lands half a period after the attack starts (the cross-fade begins a frame later).
    EXPECT_GE(log.hits[0] - log.firstAttack, period / 2);
    EXPECT_LE(log.hits[0] - log.firstAttack, period / 2 + 2 * kDt);
    // One attack per period plus a frame or two to go back to idle and start again.
    for (size_t i = 1; i < log.hits.size(); ++i) {
      EXPECT_GE(log.hits[i] - log.hits[i - 1], period - 1e-9) << "hit " << i;
      EXPECT_LE(log.hits[i] - log.hits[i - 1], period + 3 * kDt) << "hit " << i;
    }
    // The next case spawns its pair on the same two spots, so the old pair has to be gone first.
    manager->ClearAll();
    Step();
  }
}

TEST_F(TroopMachineTest, TwoActionEventsWithinATenthOfASecondDealOneHit) {
  Troop* victim = Dummy({1.2f, 0, 0});
  Troop* attacker = Spawn("DoubleHitter", 1, {0, 0, 0}, Stats(100, 10), TroopBehaviours::Attack);
  HitLog log = RecordAttacks(*this, attacker, victim, static_cast<int>(4.5 / kDt));
  // Four hits in 4.5 seconds means one per attack. If both events of the clip counted, the log
  // would hold about twice as many.
  EXPECT_EQ(log.hits.size(), 4u);
}

TEST_F(TroopMachineTest, StatusPriority) {
  // Each row: the first status, then the second with the answer expected and the status left.
  struct Row {
    const char* what;
    TroopStatus first;
    float firstDuration;
    TroopStatus second;
    float secondDuration;
    bool accepted;
    TroopStatus after;
    // Seconds left right after the second status, which is not always the duration that was asked
    // for.
    float remainAfter;  // < 0: do not check
  };
  // Both rows with a fall ask for 0 seconds and still expect 1, as a fall brings its own length
  // and even cuts a 3 second stun short. In the last row the stun replaces the stone but keeps the
  // longer time: 1 second asked, 2 left over, 2 expected.
  const Row rows[] = {
      {"stun on a knocked-down troop is refused", TroopStatus::Fall, 0, TroopStatus::Stun, 3, false, TroopStatus::Fall, 1.0f},
      {"fall on a stunned troop replaces the stun", TroopStatus::Stun, 3, TroopStatus::Fall, 0, true, TroopStatus::Fall, 1.0f},
      {"a second stun extends to the longer time", TroopStatus::Stun, 1, TroopStatus::Stun, 2, true, TroopStatus::Stun, 2.0f},
      {"a shorter second stun keeps the longer", TroopStatus::Stun, 2, TroopStatus::Stun, 1, true, TroopStatus::Stun, 2.0f},
      {"stone on a stunned troop is refused", TroopStatus::Stun, 2, TroopStatus::Stoned, 5, false, TroopStatus::Stun, 2.0f},
      {"stun on a stoned troop replaces it", TroopStatus::Stoned, 2, TroopStatus::Stun, 1, true, TroopStatus::Stun, 2.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10));
    Step();
    // No frame passes between the two statuses and the checks, so no time has run off and the
    // remaining seconds can be compared exactly.
    EXPECT_TRUE(t->TakeStatus(nullptr, r.first, r.firstDuration));
    EXPECT_EQ(t->TakeStatus(nullptr, r.second, r.secondDuration), r.accepted);
    EXPECT_EQ(t->TakenStatus(), r.after);
    EXPECT_EQ(t->CurrentState(), TroopState::Disable);
    if (r.remainAfter >= 0) {
      EXPECT_FLOAT_EQ(t->StatusAffectRemain(), r.remainAfter);
    }
    manager->ClearAll();
    Step();
  }
}

TEST_F(TroopMachineTest, AFallKnocksBackAlongTheHitWithinTheBattlefieldAndEndsWithTheStandUp) {
  // The sender stands on the +x side, so the push goes towards -x. Both stand at z 4.8, close to
  // the edge at 5 that the knock-back must respect.
  Troop* sender = Spawn("SwordMan", 2, {1, 0, 4.8f}, Stats(100, 0));
  Troop* t = Spawn("SwordMan", 1, {0, 0, 4.8f}, Stats(100, 0));
  Step();
  ASSERT_TRUE(t->TakeStatus(sender, TroopStatus::Fall, 99));
  EXPECT_FLOAT_EQ(t->StatusAffectRemain(), 1.0f);  // knock-down + stand-up, whatever was asked
  Step(8);
  EXPECT_EQ(t->Animator()->GetCurrentStateInfo().name, "Knockdown");
  // 48 frames have passed by now, about 0.75 of the 1 second the fall lasts, so the troop is
  // already getting up and has finished sliding one unit.
  Step(40);
  EXPECT_EQ(t->Animator()->GetCurrentStateInfo().name, "Standup");
  EXPECT_NEAR(t->Position().x, -1.0f, 0.05f);
  EXPECT_LE(t->Position().z, 5.0f);
  StepUntil([&] { return t->CurrentState() != TroopState::Disable; }, 64);
  EXPECT_NE(t->CurrentState(), TroopState::Disable);
}

TEST_F(TroopMachineTest, AStonedTroopStandsFrozenTakesHitsWithoutFlinchingAndComesBack) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10));
  Step();
  ASSERT_TRUE(t->TakeStatus(nullptr, TroopStatus::Stoned, 1.0f));
  // The look changes within the call itself, while the frozen animator is checked only after a
  // step.
  EXPECT_EQ(t->CurrentLook(), TroopEnamelStyle::Stonned);
  Step();
  EXPECT_FLOAT_EQ(t->Animator()->speed, 0.0f);
  for (auto* sprite : t->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    EXPECT_EQ(sprite->look, engine::SpriteLook::Stone);
  t->TakeDamage(nullptr, 10, 0, false);
  EXPECT_EQ(t->CurrentState(), TroopState::Disable);
  // A normal hit would start the flinch timer; zero shows that the stone swallowed it.
  EXPECT_FLOAT_EQ(t->HurtDurationTrigger(), 0.0f);
  Step(64);
  EXPECT_EQ(t->TakenStatus(), TroopStatus::None);
  EXPECT_EQ(t->CurrentLook(), TroopEnamelStyle::None);
  // The status and the look are back to None before this step; the return to idle is expected only
  // after it.
  Step();
  EXPECT_EQ(t->CurrentState(), TroopState::Idle);
  EXPECT_GT(t->Animator()->speed, 0.0f);
}

TEST_F(TroopMachineTest, DeathIsReportedOnceThenTheTroopIsBuriedAndReturnsToItsPool) {
  int kills = 0;
  // The empty struct only lends its address, which together with the text key names this listener
  // when it is removed.
  struct Owner {
  } owner;
  EventDispatcher::Instance().RegisterListener(EventID::TroopKill, &owner, "kills",
                                               [&](engine::Component*, const std::any&) { ++kills; });
  Troop* t = Spawn("SwordMan", 1, {2, 0, 1}, Stats(100, 10));
  engine::GameObject* body = t->gameObject();
  engine::Handle<Troop> handle(t);
  Step();
  t->TakeDamage(nullptr, 1000, 0, false);
  // Two causes of death land in the same frame, the lethal hit and the suicide, and must still
  // give a single report.
  t->Suicide();
  EXPECT_EQ(kills, 0);  // the death is handled in the troop's own next step
  Step();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(t->CurrentState(), TroopState::Death);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(t->IsThisValidForAttack());
  Step(20);
  EXPECT_EQ(t->Animator()->GetCurrentStateInfo().name, "Death");
  EXPECT_FLOAT_EQ(t->Position().y, 0.0f);  // the death clip plays first
  float lowest = 0;
  int frames = StepUntil([&] {
    // The lowest point is gathered frame by frame while the body sinks, so the check does not
    // depend on where the body is left once it is inactive.
    lowest = std::min(lowest, body->transform()->position().y);
    return !body->activeSelf();
  }, 64 * 20);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_NEAR(lowest, -1.9f, 0.05f);  // sank to the resting point at 0.15 units a second
  // The death clip takes 0.5 seconds, of which 20 frames are already gone, and sinking 1.9 units
  // at 0.15 a second takes about 12.67. Together that is about 12.85 seconds, well inside the
  // limit of 20.
  EXPECT_NEAR(frames * kDt, 0.5 - 20 * kDt + 1.9 / 0.15, 0.2);
  EXPECT_EQ(kills, 1);
  Step();

  // The same object comes back, as a new object to every holder, with a clean slate.
  Troop* again = Spawn("SwordMan", 2, {-3, 0, 0}, Stats(50, 5));
  EXPECT_EQ(again->gameObject(), body);
  // The game object is the same one, yet the old handle reads as empty, so nobody who held the
  // dead troop mistakes the new one for it.
  EXPECT_FALSE(handle);
  EXPECT_EQ(again->TeamIndex(), 2);
  EXPECT_FLOAT_EQ(again->RuntimeBattleStats().hitPoint, 50);
  EXPECT_FLOAT_EQ(again->Position().y, 0.0f);
  EXPECT_TRUE(again->Controller()->enabled());
  EXPECT_EQ(again->CurrentState(), TroopState::Idle);
  EXPECT_FALSE(again->HitPointZeroTriggered());
  // A second death raises the count to 2, which shows that the report is armed again for a reused
  // troop.
  again->Suicide();
  Step();
  EXPECT_EQ(kills, 2);
  // The listener refers to the local counter while the dispatcher is a shared instance, so it must
  // not stay registered after the test.
  EventDispatcher::Instance().RemoveListener(EventID::TroopKill, &owner, "kills");
}

TEST_F(TroopMachineTest, ADeathThatNeverEndsIsBuriedAfterASafetyTimeCountedInPoolTime) {
  Troop* t = Spawn("EndlessDeath", 1, {0, 0, 0}, Stats(100, 10));
  Step();
  t->Suicide();
  Step();
  ASSERT_EQ(t->CurrentState(), TroopState::Death);
  manager->SetPause(true);
  EXPECT_TRUE(manager->Pause());
  EXPECT_FALSE(BattlefieldController::canUpdateTime);
  Step(64 * 10);  // a paused battle waits
  EXPECT_FLOAT_EQ(t->Position().y, 0.0f);
  EXPECT_FLOAT_EQ(t->Animator()->speed, 0.0f);
  manager->SetPause(false);
  EXPECT_TRUE(BattlefieldController::canUpdateTime);
  // Stops half a second short of the safety time. If the ten paused seconds had counted, the body
  // would already be sinking here; the 64 frames that follow carry it past the limit.
  Step(static_cast<int>((Troop::kBurialSafetySeconds - 0.5) / kDt));
  EXPECT_FLOAT_EQ(t->Position().y, 0.0f);
  Step(64);
  EXPECT_LT(t->Position().y, 0.0f);
}

TEST_F(TroopMachineTest, AnOutrightKillRemovesATroopAtOnceButNeverACastle) {
  Troop* victim = Dummy({1.2f, 0, 0});
  Troop* attacker = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10, 1.5f, 0.5f), TroopBehaviours::Attack);
  // At 100 percent the kill is certain on the first hit, and a dummy with a million hit points
  // could not fall to ordinary damage in three seconds.
  attacker->TakeSpellBuff(TroopSpellBuff::AttackKillPercent, 100, true, 1000);
  StepUntil([&] { return !victim->gameObject()->activeSelf(); }, 64 * 3);
  EXPECT_FALSE(victim->gameObject()->activeSelf());  // no death animation
  Step();

  Castle* castle = SpawnCastle(2, {3.0f, 0, 0}, 500);
  // The buff is still active, but the castle loses only about the attack damage of 10 from its 500
  // hit points.
  attacker->DealDamage(castle, 0);
  EXPECT_TRUE(castle->gameObject()->activeSelf());
  EXPECT_GE(castle->RuntimeBattleStats().hitPoint, 490 - 4);
  EXPECT_LE(castle->RuntimeBattleStats().hitPoint, 490);
}

TEST_F(TroopMachineTest, ACleaveHitsEveryEnemyAheadAroundTheVictimWithAFallOff) {
  Troop* attacker = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 30, 1.5f));
  attacker->cleaveDamage = 50;
  Troop* victim = Dummy({1.2f, 0, 0});
  Troop* beside = Dummy({2.2f, 0, 0});
  // Lies about 1.49 units from the victim, inside the cleave's reach of 1.5, so only its place
  // behind the attacker can spare it.
  Troop* behind = Dummy({-0.2f, 0, 0.5f});
  Step();
  attacker->SetNearestEnemyInSightRange(victim);  // the one behind is nearer
  attacker->SetCdScanNearestTarget(0.0f);
  ASSERT_EQ(attacker->NearestEnemyInAtkRange(), victim);
  attacker->DealDamage(victim, 0);
  EXPECT_NEAR(1.0e6f - victim->RuntimeBattleStats().hitPoint, 30, 1e-3);
  // The second dummy is 1 unit from the victim: 30 - 1 / 1.5 * 30 * 0.5 = 20. The tolerance is
  // wide because floats near a million are 0.0625 apart.
  EXPECT_NEAR(1.0e6f - beside->RuntimeBattleStats().hitPoint, 30 - 1.0f / 1.5f * 30 * 0.5f, 0.1);
  EXPECT_FLOAT_EQ(behind->RuntimeBattleStats().hitPoint, 1.0e6f);
}

}  // namespace
