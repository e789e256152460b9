// The character controller against ground and boxes, and rigid bodies landing and resting.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;
using enginetest::kDt;

// Builds each scene by hand on a ground box and then moves it frame by frame. SetUp lays the
// ground with its top at y = 0, so a unit standing on it reads y near 0 and a coin reads its
// radius, 0.1. Controllers move when Walk or a test calls Move, while rigid bodies move through
// Step alone. The expected distances rest on kDt being 1/64 s, so 64 steps are one second.
class PhysicsBodyTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ground_ = Box("ground", {0, -0.5f, 0}, {60, 1, 10});
  }
  BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  // The capsule's centre sits 1 above the transform, which puts the transform at the feet. The
  // radius keeps its default, and the wall test counts on that being 0.5.
  CharacterController* Unit(Vector3 pos) {
    GameObject* go = GameObject::Create("unit");
    go->transform()->SetPosition(pos);
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    cc->skinWidth = 0.01f;
    cc->stepOffset = 0.3f;
    cc->slopeLimit = 30.0f;
    return cc;
  }
  // Falls under gravity the way a walking unit does: vertical speed kept while airborne.
  void Walk(CharacterController* cc, Vector3 horizontal, int frames) {
    float vy = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      // On the ground, min(0, vy) drops upward speed but keeps the speed of the fall, so Move goes
      // on pressing the unit down. In the air gravity adds to vy until it reaches -20.
      vy = cc->isGrounded() ? std::min(0.0f, vy) : std::max(-20.0f, vy + Physics::gravity().y * static_cast<float>(kDt));
      // Move takes a displacement, so the speeds are scaled by the frame time here. The y of
      // horizontal is ignored.
      cc->Move(Vector3(horizontal.x, vy, horizontal.z) * static_cast<float>(kDt));
    }
  }
  // Layer 16 is the default because the tests switch collisions off by that number.
  Rigidbody* Coin(Vector3 pos, int layer = 16) {
    GameObject* go = GameObject::Create("coin");
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<SphereCollider>()->radius = 0.1f;
    return go->AddComponent<Rigidbody>();
  }
  BoxCollider* ground_ = nullptr;
};

TEST_F(PhysicsBodyTest, ControllerFallsOntoGroundAndWalksOnIt) {
  CharacterController* cc = Unit({0, 2, 0});
  EXPECT_FALSE(cc->isGrounded());
  Walk(cc, {0, 0, 0}, 90);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform()->position().y, 0.0f, 0.02f);

  // Walking keeps it grounded (it stays within its skin of the ground) and reports its speed.
  Walk(cc, {3, 0, 0}, 32);
  EXPECT_TRUE(cc->isGrounded());
  // 32 frames at 3 units per second and 1/64 s each make 1.5.
  EXPECT_NEAR(cc->transform()->position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(cc->transform()->position().y, 0.0f, 0.02f);
  EXPECT_NEAR(cc->velocity().x, 3.0f, 1e-3f);

  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({5, 0, 0}), CollisionNone);
  EXPECT_NEAR(cc->transform()->position().x, 1.5f, 1e-3f) << "a disabled controller does not move";
}

TEST_F(PhysicsBodyTest, ControllerStopsAtAWallSlidesAlongItAndClimbsOnlyLowLedges) {
  Box("wall", {3, 1, 0}, {1, 2, 4});  // faces x = 2.5
  CharacterController* cc = Unit({0, 0, 0});
  Walk(cc, {0, 0, 0}, 4);
  // Unblocked, the move would end at x = 4. The result is a set of flags, so the sides bit is
  // masked out of whatever else was touched.
  EXPECT_NE(cc->Move({4, 0, 0}) & CollisionSides, 0);
  EXPECT_NEAR(cc->transform()->position().x, 2.0f, 1e-3f) << "radius 0.5 short of the face";
  // At z = 1 the unit is still beside the wall, which reaches z = 2, so x stays blocked for the
  // whole slide.
  cc->Move({1, 0, 1});
  EXPECT_NEAR(cc->transform()->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(cc->transform()->position().z, 1.0f, 1e-3f) << "the blocked part is dropped, the rest slides";

  Box("kerb", {-3, 0.1f, 0}, {1, 0.2f, 4});  // 0.2 high: climbed
  CharacterController* low = Unit({-1, 0, 0});
  // 64 frames at 2 units per second lead from x = -1 to -3, the middle of the kerb, whose 0.2 is
  // under the stepOffset of 0.3.
  Walk(low, {-2, 0, 0}, 64);
  EXPECT_LT(low->transform()->position().x, -2.9f);
  EXPECT_NEAR(low->transform()->position().y, 0.2f, 0.02f);

  Box("step", {-3, 0.5f, 3}, {1, 1.0f, 1});  // 1.0 high: blocks
  CharacterController* high = Unit({-1, 0, 3});
  Walk(high, {-2, 0, 0}, 64);
  EXPECT_NEAR(high->transform()->position().x, -2.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DroppedCoinLandsRestsAndCanBeFound) {
  Physics::IgnoreLayerCollision(15, 16);
  Rigidbody* coin = Coin({3, 5, 1});
  Step(4 * 64);
  Vector3 p = coin->transform()->position();
  EXPECT_NEAR(p.y, 0.1f, 0.01f);
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  EXPECT_TRUE(coin->IsSleeping());
  EXPECT_TRUE(coin->velocity() == Vector3::zero());

  // The mask matters: the ground on layer 0 also lies within 0.5 of this point and would be a
  // second hit.
  auto found = Physics::OverlapSphere({3, 0, 1}, 0.5f, LayerMask::Of(16));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], coin->GetComponent<Collider>());

  // Picked up: its collider turns into a trigger and it flies off through everything.
  coin->GetComponent<Collider>()->isTrigger = true;
  // The coin is asleep here, so setting a velocity must wake it or it would stay at y = 0.1.
  coin->SetVelocity({0, 10, 0});
  Step(64);
  EXPECT_GT(coin->transform()->position().y, 4.0f);
}

TEST_F(PhysicsBodyTest, CoinBouncesSlidesToAStopAndIgnoresIgnoredLayers) {
  Rigidbody* slider = Coin({0, 1, 0});
  slider->bounciness = 0.5f;
  slider->SetVelocity({4, 0, 0});
  float highestAfterImpact = 0;
  bool landed = false;
  for (int i = 0; i < 5 * 64; ++i) {
    Step();
    float y = slider->transform()->position().y;
    // Landing is noted before the height is recorded, so the drop from y = 1 does not count as a
    // bounce. Keeping half the speed gives back a quarter of the 0.9 fall, about 0.225, for a peak
    // near y = 0.325.
    if (y < 0.12f) landed = true;
    if (landed) highestAfterImpact = std::max(highestAfterImpact, y);
  }
  EXPECT_GT(highestAfterImpact, 0.2f) << "the impact bounced";
  EXPECT_TRUE(slider->IsSleeping());
  float x = slider->transform()->position().x;
  EXPECT_GT(x, 1.0f);
  // Without friction, 4 units per second for 5 seconds would carry it to x = 20.
  EXPECT_LT(x, 6.0f) << "friction brought it to rest";

  ground_->gameObject()->layer = 8;
  Physics::IgnoreLayerCollision(8, 16);
  // Asked with the layers swapped, since the pair has no order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(16, 8));
  Rigidbody* faller = Coin({-5, 1, 0});
  Step(64);
  EXPECT_LT(faller->transform()->position().y, -1.0f);
}

TEST_F(PhysicsBodyTest, ForceModesAndTorque) {
  Rigidbody* b = Coin({0, 20, 0});
  b->useGravity = false;
  b->mass = 2.0f;
  b->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-6f) << "an impulse acts at once, divided by mass";
  b->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(b->velocity().z, 3.0f, 1e-6f);
  b->AddForce({128, 0, 0}, ForceMode::Force);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-6f) << "a force waits for the step";
  Step();
  // 128 over mass 2 is an acceleration of 64, which adds 1 in a step of 1/64 s.
  EXPECT_NEAR(b->velocity().x, 2.0f + 64.0f * static_cast<float>(kDt), 1e-4f);

  b->AddTorque({0, 1000, 0}, ForceMode::Impulse);
  // A solid sphere's inertia is 0.4 m r², here 0.008, so the spin is 125000. The limit is applied
  // in the step, which is why the full value can still be read here.
  EXPECT_NEAR(b->angularVelocity().y, 1000.0f / (0.4f * 2.0f * 0.1f * 0.1f), 1.0f);
  Step();
  EXPECT_LE(b->angularVelocity().magnitude(), b->maxAngularVelocity + 1e-4f);
  EXPECT_FALSE(b->transform()->rotation() == Quaternion::identity()) << "it spins";
}

}  // namespace
