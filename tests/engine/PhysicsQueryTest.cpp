// Overlap and ray queries: ordering, filters and each shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Places colliders at known spots and compares what the queries report with distances worked out
// by hand or taken from each shape's ClosestPoint. Most tests query without a Step in between, so
// changes to colliders have to show at once. Overlap results are compared as ordered lists of
// names, which checks the filter and the order together.
class PhysicsQueryTest : public enginetest::EngineFixture {
 protected:
  // The object gets its layer and position before the collider is added. Size, radius and centre
  // keep their defaults until the test sets them on the returned collider.
  template <class C>
  C* Make(const std::string& name, Vector3 pos, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    return go->AddComponent<C>();
  }
  // Keeps the order of the hits, so comparing names also compares the sorting.
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  }
};

TEST_F(PhysicsQueryTest, OverlapOrdersByClosestPointThenCreation) {
  // The box's centre is far away but its face is near; the two spheres tie on distance.
  auto* box = Make<BoxCollider>("wall", {6, 0, 0});
  box->size = {8, 2, 2};  // face at x = 2
  // tieB is created before tieA, so a sort by name would give the wrong order for the tie.
  Make<SphereCollider>("tieB", {0, 0, 3.5f})->radius = 0.5f;  // surface 3 away
  Make<SphereCollider>("tieA", {0, 0, -3.5f})->radius = 0.5f;
  Make<SphereCollider>("inside", {0.2f, 0, 0})->radius = 1.0f;  // contains the centre: distance 0
  Make<CharacterController>("unit", {-1.5f, 0, 0});              // capsule radius 0.5: surface 1 away
  Make<SphereCollider>("far", {0, 0, 9});

  // Distances run 0, 1, 2, 3, 3. The wall comes before the ties though its centre is 6 away,
  // because the closest point counts and not the centre.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 4.0f)),
            (std::vector<std::string>{"inside", "unit", "wall", "tieB", "tieA"}));
  // Touching exactly at the radius counts.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"inside", "unit", "wall"}));
  // Even the sphere that contains the centre, at distance 0, is not listed for a negative radius.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(PhysicsQueryTest, OverlapSkipsDisabledInactiveMaskedAndOnRequestTriggers) {
  auto* plain = Make<SphereCollider>("plain", {1, 0, 0});
  auto* disabled = Make<SphereCollider>("disabled", {1.5f, 0, 0});
  auto* hidden = Make<SphereCollider>("hidden", {2, 0, 0});
  auto* unitLayer = Make<SphereCollider>("unitLayer", {2.5f, 0, 0}, 15);
  auto* trigger = Make<SphereCollider>("trigger", {3, 0, 0});
  trigger->isTrigger = true;
  disabled->SetEnabled(false);
  hidden->gameObject()->SetActive(false);

  // All five spheres lie within the radius, so whatever is absent was filtered out and not too far
  // away.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5)), (std::vector<std::string>{"plain", "unitLayer", "trigger"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::Of(15))), (std::vector<std::string>{"unitLayer"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::Everything, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"plain", "unitLayer"}));
  // This changes what a query without an explicit trigger mode does. An explicit Collide still
  // overrides it, and the later query passes Collide because the setting stays off.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::Everything, QueryTriggerInteraction::Collide).size(), 3u);

  // Coming back and going away again are seen at once.
  disabled->SetEnabled(true);
  hidden->gameObject()->SetActive(true);
  // No Step follows, so the destroyed object has to be gone from the very next query.
  Destroy(plain->gameObject());
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::Everything, QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"disabled", "hidden", "unitLayer", "trigger"}));
  (void)unitLayer;
}

TEST_F(PhysicsQueryTest, RayHitsEachShapeAtItsSurface) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float distance;
    Vector3 normal;
  };
  auto* sphere = Make<SphereCollider>("sphere", {0, 1, 10});
  sphere->radius = 1.0f;
  auto* box = Make<BoxCollider>("box", {10, 1, 0});
  box->size = {2, 2, 2};
  box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // a quarter turn leaves the faces where they were
  auto* capsule = Make<CapsuleCollider>("capsule", {-10, 2, 0});
  capsule->radius = 0.5f;
  capsule->height = 3.0f;  // end spheres at y 1 and 3
  // The centre is raised by 1 so that the ray at y = 1 meets the side of the capsule.
  Make<CharacterController>("unit", {0, 0, -10})->center = {0, 1, 0};
  auto* ground = Make<BoxCollider>("ground", {0, -0.5f, 0});
  ground->size = {60, 1, 10};

  // Each distance is the way to the centre less the half size: 10 - 1 for the sphere and the box,
  // 5 - 0.5 for the capsule's side and the unit. The capsule's top is at 3 + 0.5, which is 4.5
  // below y = 8. The directions have length 1, so the hit point can be computed as origin plus
  // direction times distance.
  const Case cases[] = {
      {"sphere", {0, 1, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
      {"box", {0, 1, 0}, {1, 0, 0}, 9.0f, {-1, 0, 0}},
      {"capsule", {-5, 2, 0}, {-1, 0, 0}, 4.5f, {1, 0, 0}},      // side of the cylinder
      {"capsule", {-10, 8, 0}, {0, -1, 0}, 4.5f, {0, 1, 0}},     // top cap
      {"unit", {0, 1, -5}, {0, 0, -1}, 4.5f, {0, 0, 1}},
      {"ground", {3, 20, 2}, {0, -1, 0}, 20.0f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.collider->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(hit.normal == c.normal) << hit.normal.x << "," << hit.normal.y << "," << hit.normal.z;
    EXPECT_TRUE(hit.point == c.origin + c.direction * c.distance);
  }
  RaycastHit hit;
  // The sphere's surface is 9 away, just past the limit of 8.5.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 8.5f)) << "beyond maxDistance";
  // The ray starts at the sphere's centre and would leave through the far side after 1 unit, well
  // within the limit of 3.
  EXPECT_FALSE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, hit, 3.0f)) << "a ray starting inside does not hit";
}

TEST_F(PhysicsQueryTest, RayDefaultMaskSkipsIgnoreRaycastAndNearestWins) {
  auto* shield = Make<BoxCollider>("shield", {0, 0, 3}, Physics::IgnoreRaycastLayer);
  shield->size = {4, 4, 0.2f};
  Make<SphereCollider>("near", {0, 0, 6});
  Make<SphereCollider>("behind", {0, 0, 9});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "near");
  // The distance limit is given as infinite just to reach the mask argument. With all layers in,
  // the shield's front face at 3 - 0.1 is nearest.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider->name(), "shield");
  EXPECT_NEAR(hit.distance, 2.9f, 1e-4f);
  // From the other end "behind" comes first although "near" was created earlier, so distance along
  // the ray decides.
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 20}, {0, 0, -1}}, hit));
  EXPECT_EQ(hit.collider->name(), "behind");
}

// Overlap takes shortcuts for root spheres and controllers; whatever the pose it must agree with
// each collider's own shape.
TEST_F(PhysicsQueryTest, OverlapAgreesWithEachShapeInAnyPose) {
  // A fixed seed gives the same poses on each run, so a failure can be repeated.
  RandomStream rng(5);
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({1, 0, 0});
  // Uneven scale above children that are themselves turned gives poses that a single position,
  // rotation and scale cannot describe.
  parent->transform()->SetLocalScale({1.5f, 0.5f, 1});
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("c");
    // Every third object is a child and the shape changes every fourth, so each of the four shapes
    // occurs 25 times under the parent and 50 times at the root. Parenting comes first, so the
    // local pose set below is relative to the parent.
    if (i % 3 == 0) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({rng.Range(-4.0f, 4.0f), rng.Range(-2.0f, 2.0f), rng.Range(-4.0f, 4.0f)});
    go->transform()->SetLocalRotation(rng.rotation());
    go->transform()->SetLocalScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f)});
    Collider* c = nullptr;
    switch (i % 4) {
      case 0: c = go->AddComponent<SphereCollider>(); break;
      case 1: c = go->AddComponent<CharacterController>(); break;
      case 2: c = go->AddComponent<CapsuleCollider>(); break;
      default: c = go->AddComponent<BoxCollider>(); break;
    }
    c->center = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
  }
  for (int q = 0; q < 40; ++q) {
    Vector3 centre{rng.Range(-5.0f, 5.0f), rng.Range(-3.0f, 3.0f), rng.Range(-5.0f, 5.0f)};
    float radius = rng.Range(0.0f, 3.0f);
    std::vector<Collider*> hits = Physics::OverlapSphere(centre, radius);
    size_t expected = 0;
    float last = 0;
    // The reference goes through every collider found in the scene, with no index or shortcut.
    for (Collider* c : FindObjectsOfType<Collider>()) {
      float d = (c->ClosestPoint(centre) - centre).magnitude();
      if (std::fabs(d - radius) < 1e-4f) continue;  // too close to call either way
      bool listed = std::find(hits.begin(), hits.end(), c) != hits.end();
      EXPECT_EQ(listed, d <= radius) << "distance " << d << " radius " << radius;
      expected += d <= radius;
    }
    // Hits may exceed expected, because borderline colliders skipped above can still be listed.
    EXPECT_GE(hits.size(), expected);
    for (Collider* c : hits) {
      float d = (c->ClosestPoint(centre) - centre).magnitude();
      // The slack allows for rounding between the distance the query sorted by and the one
      // recomputed here.
      EXPECT_GE(d, last - 1e-4f) << "nearest first";
      last = d;
    }
  }
}

TEST_F(PhysicsQueryTest, BoundsAndClosestPointFollowTheTransform) {
  auto* box = Make<BoxCollider>("box", {2, 0, 0});
  box->size = {2, 4, 2};
  box->center = {0, 2, 0};
  box->transform()->SetLocalScale({2, 1, 1});
  Bounds b = box->bounds();
  // The local centre (0, 2, 0) is added to the position (2, 0, 0). Scale doubles the x half size
  // from 1 to 2, so the box covers x 0 to 4 and y 0 to 4.
  EXPECT_TRUE(b.center == Vector3(2, 2, 0));
  EXPECT_TRUE(b.extents == Vector3(2, 2, 1));
  // Only x lies outside the box, so it is clamped from 10 to 4 and y and z stay.
  EXPECT_TRUE(box->ClosestPoint({10, 1, 0}) == Vector3(4, 1, 0));
  EXPECT_TRUE(box->ClosestPoint({2, 1, 0}) == Vector3(2, 1, 0)) << "a point inside is its own closest point";
}

}  // namespace
