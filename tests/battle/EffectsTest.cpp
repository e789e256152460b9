// Effects and projectiles: lifetimes (particles, looping, imposed), muting, pausing, hosts that die, and
// projectile flight, arrival, silent arrival and sticking in the target.
#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kDt;
using battletest::Stats;
using engine::Vector3;

// Builds a plain battle without teams; the tests spawn effects through its effect manager and
// measure time by counting fixed steps of kDt.
class EffectsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildBattle();
  }
  // Seconds until the effect goes back to its pool (capped).
  double LifeOf(VisualFXBehaviour* fx, double cap = 10) {
    // An object that goes inactive marks the end of the effect. The cap turns into a frame limit,
    // so an effect that never ends gives a failing number instead of an endless loop.
    int frames = StepUntil([&] { return !fx->gameObject()->activeSelf(); }, static_cast<int>(cap / kDt));
    return frames * kDt;
  }
};

TEST_F(EffectsTest, LifetimesFromParticlesLoopingAndImposedDurations) {
  VisualFXBehaviour* once = fxManager->SpawnVisualFX("BloodExplosion", nullptr, {0, 1, 0}, engine::Quaternion());
  ASSERT_NE(once, nullptr);
  EXPECT_FALSE(once->IsLoop());
  // Nothing is imposed here, so the half second comes from the effect's own particles. Two frames
  // of tolerance cover the step on which the end is noticed.
  EXPECT_NEAR(LifeOf(once), 0.5, 2 * kDt);
  Step();  // the pool takes it back at its next step

  VisualFXBehaviour* aura = fxManager->SpawnVisualFX("SelectionBuffAura", nullptr, {0, 1, 0}, engine::Quaternion());
  EXPECT_TRUE(aura->IsLoop());
  // Three seconds is six times the 0.5 s fade measured below, so only looping can keep the aura
  // active.
  Step(64 * 3);
  EXPECT_TRUE(aura->gameObject()->activeSelf());
  aura->Stop();
  EXPECT_NEAR(LifeOf(aura), 0.5, 2 * kDt);  // fades over its particles' lifetime

  // The last argument imposes a duration: 2 s replaces the half second this same effect lasted
  // above.
  VisualFXBehaviour* timed = fxManager->SpawnVisualFX("BloodExplosion", nullptr, {0, 1, 0}, engine::Quaternion(), 2.0f);
  EXPECT_EQ(timed->gameObject(), once->gameObject());  // reused from the pool
  EXPECT_NEAR(LifeOf(timed), 2.0, 2 * kDt);
  // LifeOf returns as soon as the object is inactive; one more step lets the pool take it back, so
  // that the next spawn can reuse it.
  Step();
  // The imposed duration does not stay with the pooled object.
  VisualFXBehaviour* again = fxManager->SpawnVisualFX("BloodExplosion", nullptr, {0, 1, 0}, engine::Quaternion());
  EXPECT_EQ(again->gameObject(), once->gameObject());
  EXPECT_FALSE(again->IsLoop());
  EXPECT_NEAR(LifeOf(again), 0.5, 2 * kDt);
}

TEST_F(EffectsTest, MutingStopsPlainEffectsOnlyAndUnknownNamesGiveNone) {
  battletest::LogCapture logs;
  // An unknown name gives null and exactly one log line, rather than a failed battle.
  EXPECT_EQ(fxManager->SpawnVisualFX("Nothing", nullptr, {}, engine::Quaternion()), nullptr);
  EXPECT_EQ(logs.Count("Not found prefab name Nothing"), 1);
  fxManager->SetIsMute(true);
  EXPECT_EQ(fxManager->SpawnVisualFX("BloodExplosion", nullptr, {}, engine::Quaternion()), nullptr);
  // Projectiles still spawn while muted; unlike plain effects they carry an arrival callback.
  EXPECT_NE(fxManager->SpawnProjectile("Arrow", {}, engine::Quaternion(), nullptr, {}), nullptr);
  // A plain effect is no projectile.
  fxManager->SetIsMute(false);
  EXPECT_EQ(fxManager->SpawnProjectile("BloodExplosion", {}, engine::Quaternion(), nullptr, {}), nullptr);
}

TEST_F(EffectsTest, APausedPoolFreezesCountdownsAndParticles) {
  VisualFXBehaviour* fx = fxManager->SpawnVisualFX("BloodExplosion", nullptr, {0, 1, 0}, engine::Quaternion());
  // Eight steps use 0.125 s of the half second, so the pause falls in the middle of the countdown.
  Step(8);
  float left = fx->LifeRemain();
  fxManager->SetPause(true);
  EXPECT_TRUE(fxManager->Pause());
  // Two seconds is far more than the remaining life; a countdown that kept running would have
  // ended the effect by now.
  Step(64 * 2);
  EXPECT_FLOAT_EQ(fx->LifeRemain(), left);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->isPaused());
  fxManager->SetPause(false);
  Step(2);
  EXPECT_FALSE(fx->GetComponent<engine::ParticleSystem>()->isPaused());
  // The two steps after resuming have already used part of the remainder, hence one frame less and
  // a tolerance of three.
  EXPECT_NEAR(LifeOf(fx), left - kDt, 3 * kDt);
}

TEST_F(EffectsTest, AnAuraOnATroopFollowsItAndEndsWhenItDies) {
  Troop* leader = manager->SpawnTroop("SwordMan", 2, {0, 0, 0}, engine::Quaternion(), Stats(100, 10), {}, 0, {}, 0,
                                      false, true, true, 0);
  VisualFXBehaviour* aura = leader->SelectionFx();
  ASSERT_NE(aura, nullptr);
  // This troop is on team 2 and gets the Enemy variant of the aura.
  EXPECT_EQ(aura->gameObject()->name, "SelectionBuffAuraEnemy");
  EXPECT_EQ(aura->FollowingTroop(), leader);
  leader->MoveToPosition({5, 0, 0}, 0);
  Step(64);
  // The leader has been walking for a second, so equal x values mean the aura moves along with it.
  EXPECT_NEAR(aura->transform()->position().x, leader->Position().x, 1e-4);
  leader->Suicide();
  Step();
  // The host's death acts like Stop() on the aura: it is stopped at once but stays active while
  // its particles fade for half a second.
  EXPECT_TRUE(aura->IsStopped());
  EXPECT_NEAR(LifeOf(aura), 0.5, 2 * kDt);
}

TEST_F(EffectsTest, AProjectileArrivesOnceAndStaysStuckInItsTarget) {
  Troop* target = Spawn("SwordMan", 2, {6, 0, 0}, Stats(100, 0));
  Step();
  engine::Transform* heart = target->Heart();
  ASSERT_NE(heart, nullptr);
  int arrivals = 0;
  Vector3 arrivedAt;
  ProjectileFXBehaviour* p =
      fxManager->SpawnProjectile("Arrow", {0, 1.5f, 0}, engine::Quaternion::LookRotation(Vector3::right()), heart,
                                 [&](Vector3 at) {
                                   ++arrivals;
                                   arrivedAt = at;
                                 });
  ASSERT_NE(p, nullptr);
  int frames = StepUntil([&] { return arrivals > 0; }, 64);
  // Six units at 20 per second take 0.3 s, about 19 frames.
  EXPECT_NEAR(frames * kDt, 6.0 / 20.0, 2 * kDt);
  EXPECT_LE(Vector3::Distance(arrivedAt, heart->position()), 0.1f);
  // The target moves one unit after the hit. An arrow left at the arrival point would fail the 0.1
  // distance check below, and the eight extra steps would show a second arrival.
  target->transform()->SetPosition({7, 0, 0});
  Step(8);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LE(Vector3::Distance(p->transform()->position(), heart->position()), 0.1f);  // stuck in it
  EXPECT_TRUE(p->IsStopped());
}

TEST_F(EffectsTest, AProjectileWhoseTargetDiesInFlightArrivesSilently) {
  Troop* target = Spawn("SwordMan", 2, {10, 0, 0}, Stats(100, 0));
  Step();
  int arrivals = 0;
  ProjectileFXBehaviour* p = fxManager->SpawnProjectile(
      "Arrow", {0, 1.5f, 0}, engine::Quaternion::LookRotation(Vector3::right()), target->Heart(), [&](Vector3) { ++arrivals; });
  // Ten units take half a second; after four steps the arrow has covered about 1.25 of them, so
  // the target dies well before the hit.
  Step(4);
  target->Suicide();
  Step(64);
  // The callback is skipped altogether, yet the projectile still ends and goes inactive within the
  // next second.
  EXPECT_EQ(arrivals, 0);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(EffectsTest, ProjectilesWithoutTargetOrRightAtIt) {
  // Nothing ahead: ten units ahead, on the ground band when that point is underground.
  ProjectileFXBehaviour* down =
      fxManager->SpawnProjectile("Arrow", {0, 1, 0}, engine::Quaternion::LookRotation({1, -1, 0}), nullptr, {});
  Vector3 aim = down->TargetPosition();
  // Ten units along the 45 degree slope is about 7.07 across and 7.07 down. From height 1 that
  // ends near -6.07, so the height is brought into the band while x is kept.
  EXPECT_NEAR(aim.x, 10 / std::sqrt(2.0f), 1e-3);
  EXPECT_GE(aim.y, -0.5f);
  EXPECT_LE(aim.y, 0.5f);
  // Something ahead: where the ray hits it.
  Troop* wall = Spawn("SwordMan", 2, {5, 0, 0}, Stats(100, 0));
  Step();
  ProjectileFXBehaviour* ahead =
      fxManager->SpawnProjectile("Arrow", {0, 1, 0}, engine::Quaternion::LookRotation(Vector3::right()), nullptr, {});
  // The ray stops at the near side of the troop, half a unit before its centre at x = 5.
  EXPECT_NEAR(ahead->TargetPosition().x, 4.5f, 1e-3);
  // Spawned within 0.1 of its target: arrives on its first step.
  int arrivals = 0;
  // An offset of 0.05 is already inside the arrival distance, so no flight is needed.
  fxManager->SpawnProjectile("Arrow", wall->Heart()->position() + Vector3(0.05f, 0, 0), engine::Quaternion(),
                             wall->Heart(), [&](Vector3) { ++arrivals; });
  Step();
  EXPECT_EQ(arrivals, 1);
}

}  // namespace
