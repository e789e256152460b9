// Particle systems as lifetime data: emission over a cycle, pause, stop with fade-out, clear.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

class FxParticleTest : public enginetest::EngineFixture {
 protected:
  // 16 particles a second for one second, each living half a second (frames are 1/64 s).
  ParticleSystem* Sparks(bool loop = false) {
    GameObject* go = GameObject::Create("sparks");
    // A system starts playing when its object becomes active, so the object is kept off while the
    // fields are set. Otherwise it would begin its cycle with default values.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 1.0f;
    ps->loop = loop;
    ps->emissionRate = 16.0f;
    // Setting both ends of the range to the same value takes chance out of the lifetime, so the
    // tests can expect exact counts.
    ps->startLifetimeMin = ps->startLifetime = 0.5f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(FxParticleTest, OneCycleEmitsThenLivesOutItsParticles) {
  ParticleSystem* ps = Sparks();
  EXPECT_TRUE(ps->isPlaying()) << "plays when its object becomes active";
  Step(32);
  // Half a second at 16 particles a second gives 8, and the oldest one has not yet reached its
  // lifetime of 0.5 s.
  EXPECT_EQ(ps->particleCount(), 8);
  Step(32);
  // After 64 frames the one-second cycle is over. Emission has ended, but the particles from the
  // last half second are still there, so the system counts as alive.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  int before = ps->particleCount();
  Step(16);
  EXPECT_LT(ps->particleCount(), before) << "no new ones, old ones die";
  Step(17);
  // 33 frames after the cycle ended, one more than the 32 that a lifetime takes, even the last
  // particle is gone. The system then stops by itself without a call to Stop.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FLOAT_EQ(ps->maxStartLifetime(), 0.5f);
}

TEST_F(FxParticleTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = Sparks();
  Step(16);
  ps->Pause();
  // Taken before the wait, so that age and count can be compared with the live system afterwards.
  const auto frozen = ps->particles();
  const double t = ps->time();
  Step(64);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_TRUE(ps->IsAlive());
  ASSERT_EQ(ps->particles().size(), frozen.size());
  EXPECT_EQ(ps->particles()[0].age, frozen[0].age);
  EXPECT_EQ(ps->time(), t);
  ps->Play();
  Step(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->time(), t) << "resumed, not restarted";
}

TEST_F(FxParticleTest, StopLetsParticlesFadeOutAndClearDropsThem) {
  ParticleSystem* ps = Sparks(true);
  Step(64);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  const int live = ps->particleCount();
  // A looping system settles where births equal deaths: 16 a second times a lifetime of 0.5 s is 8
  // particles.
  EXPECT_EQ(live, 8);
  Step(16);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), live);
  EXPECT_TRUE(ps->IsAlive()) << "alive while its last particles fade";
  Step(17);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Step(8);
  EXPECT_GT(ps->particleCount(), 0);
  // With the second argument true the particles vanish inside the call, before any frame is
  // stepped. The plain Stop above lets them live out their time.
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(FxParticleTest, ChildrenFollowTheParentAndDeactivationClears) {
  ParticleSystem* parent = Sparks(true);
  GameObject* childGo = GameObject::Create("child");
  childGo->transform()->SetParent(parent->transform());
  auto* child = childGo->AddComponent<ParticleSystem>();
  // Three seconds outlast every step of this test, so the child's particles cannot run out by age
  // and spoil the check on the parent.
  child->startLifetimeMin = child->startLifetime = 3.0f;
  Step(8);
  parent->Pause();
  EXPECT_TRUE(child->isPaused());
  parent->Stop();
  EXPECT_TRUE(child->isStopped());
  EXPECT_TRUE(parent->IsAlive()) << "the child's long-lived particles keep the effect alive";
  // Passing false leaves the children out of the answer, so the parent may call itself alive only
  // while it has particles of its own.
  EXPECT_FALSE(parent->IsAlive(false) && parent->particleCount() == 0);

  parent->gameObject()->SetActive(false);
  EXPECT_EQ(child->particleCount(), 0);
  parent->gameObject()->SetActive(true);
  // Both systems were stopped before they were switched off, and activation starts them again
  // nonetheless.
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(FxParticleTest, LoopingBurstsEveryCycleUpToTheCap) {
  ParticleSystem* ps = Sparks(true);
  // The system has been playing with the helper's settings since it was activated. Stopping and
  // clearing it lets the new values apply from the start of a fresh cycle.
  ps->Stop(true, true);
  ps->emissionRate = 0;
  ps->burstCount = 5;
  ps->startLifetimeMin = ps->startLifetime = 10.0f;
  ps->maxParticles = 12;
  ps->Play();
  // The first burst happens within Play itself, with no frame stepped. Later ones come with each
  // new cycle of 64 frames, and the third brings 15 down to the cap of 12 because nothing dies
  // within 10 s.
  EXPECT_EQ(ps->particleCount(), 5);
  Step(64);
  EXPECT_EQ(ps->particleCount(), 10);
  Step(64);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(FxParticleTest, AStoppedSystemStillMovesWhatIsEmittedIntoItUnderTodaysGravity) {
  ParticleSystem* ps = Sparks();
  ps->Stop(true, true);
  ps->gravityModifier = 1.0f;
  ps->startSpeed = 0.0f;
  ps->startLifetimeMin = ps->startLifetime = 0.25f;
  Step(4);
  ps->Emit(3);
  ASSERT_TRUE(ps->isStopped());
  Physics::SetGravity({0, -8, 0});
  Step(1);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, 1.0f / 64);
  EXPECT_FLOAT_EQ(ps->particles()[0].velocity.y, -8.0f / 64);
  Physics::SetGravity({0, 4, 0});
  Step(1);
  // Velocity adds up from -8/64 by +4/64 to -4/64, so gravity is read anew in each step and not
  // stored when the particle is emitted.
  EXPECT_FLOAT_EQ(ps->particles()[0].velocity.y, -4.0f / 64) << "a gravity set between frames applies on the next";
  // With the two steps above this makes 16 frames, exactly the lifetime of 0.25 s.
  Step(14);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(FxParticleTest, SystemsKeepSimulatingWhileOthersLeaveOrAreDestroyed) {
  ParticleSystem* a = Sparks(true);
  ParticleSystem* b = Sparks(true);
  ParticleSystem* c = Sparks(true);
  ParticleSystem* d = Sparks(true);
  Step(8);
  // The two systems in the middle leave in different ways, one switched off and one destroyed,
  // while those on either side must keep stepping.
  b->gameObject()->SetActive(false);
  Destroy(c->gameObject());
  Step(8);
  const double before = a->time();
  const double later = d->time();
  Step(8);
  EXPECT_GT(a->time(), before);
  EXPECT_GT(d->time(), later) << "the last system still steps after two holes before it";
  b->gameObject()->SetActive(true);
  Step(8);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(b->particleCount(), 2) << "back in the simulation: 16 a second for 8 frames";
  // Time counts from the reactivation, so going inactive ends the old cycle instead of pausing it.
  EXPECT_DOUBLE_EQ(b->time(), 8.0 / 64);

  // Among many, systems that come and go every few frames leave holes behind: each system, staying or
  // back again, still steps once a frame.
  std::vector<ParticleSystem*> many;
  for (int i = 0; i < 12; ++i) many.push_back(Sparks(true));
  for (int round = 0; round < 6; ++round) {
    ParticleSystem* goer = many[static_cast<size_t>(round % 3)];
    goer->gameObject()->SetActive(false);
    Step(2);
    goer->gameObject()->SetActive(true);
    Step(2);
    // Two frames since its return give exactly 2/64. A system listed twice would show more, and
    // one left out would show 0.
    EXPECT_DOUBLE_EQ(goer->time(), 2.0 / 64) << "round " << round;
  }
  // Only the first three take turns leaving, so the others ran through all 6 rounds of 4 frames,
  // 24 in total.
  for (size_t i = 3; i < many.size(); ++i) EXPECT_DOUBLE_EQ(many[i]->time(), 24.0 / 64) << "system " << i;
}

// Pooled effects wait stopped and empty between uses; each way of handing one work must reach it.
TEST_F(FxParticleTest, AnIdleSystemStepsAgainWhenItIsGivenWork) {
  struct Case {
    const char* how;
    void (*wake)(ParticleSystem&);
    int particles;
    bool emitted;  // all given at once, so all as old as the frames since
  };
  const Case cases[] = {
      {"played", [](ParticleSystem& p) { p.Play(); }, 2, false},
      {"emitted into", [](ParticleSystem& p) { p.Emit(3); }, 3, true},
      {"emitted into at a place", [](ParticleSystem& p) { p.Emit({1, 2, 3}, 1); }, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ParticleSystem* ps = Sparks();
    // A lifetime of one second keeps the particles from dying within the 8 frames that are
    // counted.
    ps->startLifetimeMin = ps->startLifetime = 1.0f;
    Step(8);
    ps->Stop(true, true);
    Step(8);  // stopped and empty: idle
    ASSERT_TRUE(ps->isStopped());
    c.wake(*ps);
    Step(8);
    EXPECT_EQ(ps->particleCount(), c.particles);
    if (c.emitted && ps->particleCount() > 0) {
      // An age of 8 frames shows that the idle frames before the wake-up were not added to the new
      // particles.
      EXPECT_FLOAT_EQ(ps->particles()[0].age, 8.0f / 64);
    }
    Destroy(ps->gameObject());
  }

  // Paused with nothing live, then resumed.
  ParticleSystem* ps = Sparks();
  // Paused before its first step, the system has no particles and a time of 0. The 8 paused frames
  // must not count, so 8 more after Play give a time of 8/64 and 2 particles.
  ps->Pause();
  Step(8);
  ps->Play();
  Step(8);
  EXPECT_DOUBLE_EQ(ps->time(), 8.0 / 64);
  EXPECT_EQ(ps->particleCount(), 2);
}

}  // namespace
