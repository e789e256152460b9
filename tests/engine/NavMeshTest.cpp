// Navigation mesh sampling, planning around the rectangles' shape, and agent upkeep.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using namespace engine;

class NavMeshTest : public enginetest::EngineFixture {
 protected:
  NavMeshSurface* Surface(std::vector<Rect> areas = {Rect(-30, -5, 60, 10)}) {
    GameObject* go = GameObject::Create("navmesh");
    auto* s = go->AddComponent<NavMeshSurface>();
    s->areas = std::move(areas);  // after it joined the mesh: the next query sees them
    return s;
  }
  NavMeshAgent* Agent(Vector3 pos) {
    GameObject* go = GameObject::Create("unit");
    go->transform()->SetPosition(pos);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->autoBraking = false;
    return a;
  }
};

TEST_F(NavMeshTest, SampleFindsTheNearestPointWithinRange) {
  Surface();
  struct Case {
    Vector3 source;
    float maxDistance;
    bool hit;
    Vector3 position;
  } cases[] = {
      {{3, 0, 2}, 0.0f, true, {3, 0, 2}},          // on the mesh
      {{3, 0.5f, 2}, 1.0f, true, {3, 0, 2}},       // above it
      {{3, 0, 7}, 2.0f, true, {3, 0, 5}},          // beyond the near edge
      {{3, 0, 7}, 1.5f, false, {}},                // too far for the range
      {{-34, 0, -8}, 5.0f, true, {-30, 0, -5}},    // off a corner: 5 away exactly
      {{0, 0, 0}, -1.0f, false, {}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.hit) << c.source.x << "," << c.source.z;
    EXPECT_EQ(hit.hit, c.hit);
    if (c.hit) {
      EXPECT_TRUE(hit.position == c.position);
    }
  }
}

TEST_F(NavMeshTest, NoSurfaceMeansNoMeshAndRandomPointsStayOnIt) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f));
  RandomStream rng(3);
  Vector3 p;
  EXPECT_FALSE(NavMesh::RandomPoint(rng, p));

  NavMeshSurface* s = Surface({Rect(0, 0, 2, 2), Rect(10, 0, 2, 2)});
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(NavMesh::RandomPoint(rng, p));
    bool inA = p.x >= 0 && p.x <= 2 && p.z >= 0 && p.z <= 2;
    bool inB = p.x >= 10 && p.x <= 12 && p.z >= 0 && p.z <= 2;
    EXPECT_TRUE(inA || inB);
  }
  s->SetEnabled(false);
  EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavMeshTest, AgentWantsToGoTowardItsDestinationAndNeverMovesItsUnit) {
  Surface();
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->speed = 4.0f;
  ASSERT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->desiredVelocity() == Vector3::zero()) << "no path yet";
  ASSERT_TRUE(a->SetDestination({10, 0, 3}));
  Vector3 v = a->desiredVelocity();
  EXPECT_NEAR(v.magnitude(), 4.0f, 1e-4f);
  EXPECT_TRUE(v.normalized() == Vector3(20, 0, 3).normalized());
  EXPECT_NEAR(a->remainingDistance(), Vector3(20, 0, 3).magnitude(), 1e-3f);

  Step(30);
  EXPECT_TRUE(a->transform()->position() == Vector3(-10, 0, 0)) << "the agent plans; the unit moves itself";

  // Off-mesh destinations are taken to the nearest mesh point; stopping distance ends the wish.
  ASSERT_TRUE(a->SetDestination({-9, 0, 40}));
  EXPECT_TRUE(a->destination() == Vector3(-9, 0, 5));
  a->stoppingDistance = 100.0f;
  EXPECT_TRUE(a->desiredVelocity() == Vector3::zero());
  a->stoppingDistance = 0.0f;
  a->isStopped = true;
  EXPECT_TRUE(a->desiredVelocity() == Vector3::zero());
}

TEST_F(NavMeshTest, AgentPlansAroundTheGapBetweenRectangles) {
  // An L: a wide strip along x and a narrow one going up from its right end.
  Surface({Rect(-10, 0, 20, 2), Rect(8, 0, 2, 20)});
  NavMeshAgent* a = Agent({-8, 0, 1});
  ASSERT_TRUE(a->SetDestination({9, 0, 18}));
  Vector3 v = a->desiredVelocity().normalized();
  EXPECT_GT(v.x, 0.95f) << "first along the strip, not straight across the gap";
  EXPECT_GT(a->remainingDistance(), Vector3::Distance({-8, 0, 1}, {9, 0, 18}));
}

TEST_F(NavMeshTest, SimulatedPositionResetsWhenItDriftsFromTheUnit) {
  Surface();
  NavMeshAgent* a = Agent({0, 0, 0});
  a->speed = 5.0f;
  a->acceleration = 1000.0f;
  a->radius = 0.5f;
  ASSERT_TRUE(a->SetDestination({20, 0, 0}));
  // The unit never moves, so the simulated position runs ahead until it is put back.
  float farthest = 0;
  bool reset = false;
  for (int i = 0; i < 64; ++i) {
    Step();
    float ahead = a->nextPosition().x;
    if (ahead < farthest) reset = true;
    farthest = std::max(farthest, ahead);
  }
  EXPECT_TRUE(reset);
  EXPECT_LE(farthest, 0.5f + 5.0f / 64.0f + 1e-4f);

  // The unit's own reset (what a moving unit does each frame) and warping.
  a->SetNextPosition({3, 0, 9});
  EXPECT_TRUE(a->nextPosition() == Vector3(3, 0, 5)) << "kept on the mesh";
  EXPECT_TRUE(a->Warp({-20, 0.5f, 1}));
  EXPECT_TRUE(a->nextPosition() == Vector3(-20, 0, 1));
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->Warp({-20, 0, 40})) << "too far from the mesh";
  EXPECT_FALSE(a->isOnNavMesh());
}

TEST_F(NavMeshTest, AgentOffTheMeshOrDisabledPlansNothing) {
  Surface();
  enginetest::LogCapture log;
  NavMeshAgent* high = Agent({0, 5, 0});  // on a castle
  EXPECT_FALSE(high->isOnNavMesh());
  EXPECT_FALSE(high->SetDestination({5, 0, 0}));
  EXPECT_FALSE(log.warnings.empty());

  // Lifted off the castle: it finds the mesh again by itself.
  high->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_TRUE(high->isOnNavMesh());

  NavMeshAgent* a = Agent({0, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  a->SetEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(a->desiredVelocity() == Vector3::zero());
}

// The mesh built afresh from the given surfaces (in enable order) and the nearest point on it, as a
// query that keeps nothing between calls would give them.
std::vector<NavRect> NavFreshRects(const std::vector<NavMeshSurface*>& live) {
  std::vector<NavRect> rects;
  for (NavMeshSurface* s : live) s->AppendRects(rects);
  return rects;
}

bool NavFreshSample(const std::vector<NavRect>& rects, Vector3 source, float maxDistance, NavMeshHit& hit) {
  hit = NavMeshHit{};
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestPoint;
  for (const NavRect& r : rects) {
    Vector3 q{Mathf::Clamp(source.x, r.xMin, r.xMax), r.y, Mathf::Clamp(source.z, r.zMin, r.zMax)};
    float d = Vector3::Distance(q, source);
    if (d < best) {
      best = d;
      bestPoint = q;
    }
  }
  if (best > maxDistance) return false;
  hit = {bestPoint, Vector3::up(), best, true};
  return true;
}

bool NavSameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool NavSameBits(Vector3 a, Vector3 b) { return NavSameBits(a.x, b.x) && NavSameBits(a.y, b.y) && NavSameBits(a.z, b.z); }

TEST_F(NavMeshTest, EverySampleSeesTheSurfacesAsTheyAreNow) {
  // Three surfaces, one under a parent; each change comes right after a sample, in the same frame.
  NavMeshSurface* a = Surface({Rect(-10, -2, 8, 4), Rect(-2, -1, 3, 2)});
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({20, 0, 0});
  NavMeshSurface* b = Surface({Rect(-3, -3, 6, 6)});
  b->transform()->SetParent(holder->transform(), false);
  NavMeshSurface* c = Surface({Rect(0, 6, 4, -3)});  // spanned the other way
  c->transform()->SetPosition({-5, 0.5f, 0});
  NavMeshSurface* d = nullptr;
  GameObject* grand = nullptr;
  std::vector<NavMeshSurface*> live{a, b, c};

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"surface moved", [&] { a->transform()->SetPosition({1, 0, 0.25f}); }},
      {"surface lifted", [&] { a->transform()->SetPosition({1, 2, 0.25f}); }},
      {"area resized in place", [&] { a->areas[1].width = 9; }},
      {"area added", [&] { a->areas.push_back(Rect(-14, 3, 2, 2)); }},
      {"area removed", [&] { a->areas.erase(a->areas.begin()); }},
      {"parent moved", [&] { holder->transform()->SetPosition({12, 0, -1}); }},
      {"parent turned", [&] { holder->transform()->SetEulerAngles({0, 90, 0}); }},
      {"parent moved, the surface's pose read by another since",
       [&] {
         holder->transform()->SetPosition({14, 0, 1});
         (void)b->transform()->position();
       }},
      {"parent put under another that then moves",
       [&] {
         grand = GameObject::Create("grand");
         holder->transform()->SetParent(grand->transform(), true);
         grand->transform()->SetPosition({-3, 0, 2});
       }},
      {"grandparent moved", [&] { grand->transform()->SetPosition({4, 0, -2}); }},
      {"moved and back again", [&] {
         a->transform()->SetPosition({6, 0, 6});
         a->transform()->SetPosition({1, 2, 0.25f});
       }},
      {"transform replaced, then moved", [&] {
         a->gameObject()->AddComponent<Transform>();
         a->transform()->SetPosition({2, 0, -0.5f});
       }},
      {"surface disabled", [&] { b->SetEnabled(false); live = {a, c}; }},
      {"surface enabled again, now last", [&] { b->SetEnabled(true); live = {a, c, b}; }},
      {"object deactivated", [&] { c->gameObject()->SetActive(false); live = {a, b}; }},
      {"object destroyed", [&] { Destroy(a->gameObject()); live = {b}; }},
      {"surface added", [&] { d = Surface({Rect(-40, -5, 10, 10)}); live = {b, d}; }},
      {"moved to a signed zero", [&] { d->transform()->SetPosition({-0.0f, 0, 0}); }},
      {"every surface gone", [&] { b->SetEnabled(false); d->SetEnabled(false); live = {}; }},
  };
  for (const Change& change : changes) {
    NavMeshHit warm;
    NavMesh::SamplePosition({0, 0, 0}, warm, 1.0f);
    change.apply();
    const std::vector<NavRect> fresh = NavFreshRects(live);
    const std::vector<NavRect> kept = NavMesh::Rects();
    ASSERT_EQ(kept.size(), fresh.size()) << change.what;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_TRUE(NavSameBits(kept[i].xMin, fresh[i].xMin) && NavSameBits(kept[i].zMin, fresh[i].zMin) &&
                  NavSameBits(kept[i].xMax, fresh[i].xMax) && NavSameBits(kept[i].zMax, fresh[i].zMax) &&
                  NavSameBits(kept[i].y, fresh[i].y))
          << change.what << ": rect " << i;
    }
    EXPECT_EQ(NavMesh::HasMesh(), !fresh.empty()) << change.what;
    for (float x = -42.0f; x <= 26.0f; x += 2.5f)
      for (float z = -8.0f; z <= 8.0f; z += 1.75f)
        for (float range : {Mathf::Infinity, 1.0f, 0.0f}) {
          const Vector3 p{x, 0.25f, z};
          NavMeshHit got, want;
          const bool hit = NavMesh::SamplePosition(p, got, range);
          ASSERT_EQ(hit, NavFreshSample(fresh, p, range, want)) << change.what << " at " << x << "," << z;
          ASSERT_TRUE(NavSameBits(got.position, want.position) && NavSameBits(got.distance, want.distance))
              << change.what << " at " << x << "," << z;
        }
  }
}

TEST_F(NavMeshTest, SamplesOnTheMeshItselfMatchAFullSearch) {
  // Overlapping rectangles at the same and at other heights, one at a signed zero, one a bare line:
  // points exactly on them tie, and the first in mesh order must win as in a full search.
  NavMeshSurface* low = Surface({Rect(-6, -3, 8, 6), Rect(-2, -1, 6, 2), Rect(1, -4, 0, 8)});
  NavMeshSurface* high = Surface({Rect(-4, -2, 6, 4)});
  high->transform()->SetPosition({0, 0.5f, 0});
  NavMeshSurface* negZero = Surface({Rect(-1, -2, 4, 4)});
  negZero->transform()->SetPosition({0, -0.0f, 0});
  // So faintly above the first that the distance between them squares to zero.
  NavMeshSurface* faint = Surface({Rect(-5, -2, 3, 4)});
  faint->transform()->SetPosition({0, 1e-30f, 0});
  const std::vector<NavRect> fresh = NavFreshRects({low, high, negZero, faint});
  for (float y : {0.0f, -0.0f, 0.5f, 1e-30f, -1e-23f, 0.25f})
    for (float x = -7.0f; x <= 5.0f; x += 0.5f)
      for (float z = -4.5f; z <= 4.5f; z += 0.5f)
        for (float range : {Mathf::Infinity, 0.0f}) {
          const Vector3 p{x, y, z};
          NavMeshHit got, want;
          const bool hit = NavMesh::SamplePosition(p, got, range);
          ASSERT_EQ(hit, NavFreshSample(fresh, p, range, want)) << x << "," << y << "," << z;
          ASSERT_TRUE(NavSameBits(got.position, want.position) && NavSameBits(got.distance, want.distance))
              << x << "," << y << "," << z;
        }
}

TEST(NavFlatLengthTest, EqualsHypotBitForBit) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
  const float sides[] = {0.0f, -0.0f, 1.0f, -3.0f, 4.0f, 0.1f, 1e-20f, 1e-40f, tiny, big, -big, 3e38f, inf, -inf, nan};
  for (float a : sides)
    for (float b : sides)
      EXPECT_TRUE(NavSameBits(NavFlatLength(a, b), std::hypot(a, b))) << a << " " << b;
  // Sides of every size, the mantissas drawn at random.
  RandomStream rng(11);
  for (int i = 0; i < 200000; ++i) {
    const float a = (rng.value() - 0.5f) * std::ldexp(1.0f, static_cast<int>(rng.value() * 250.0f) - 125);
    const float b = (rng.value() - 0.5f) * std::ldexp(1.0f, static_cast<int>(rng.value() * 250.0f) - 125);
    ASSERT_TRUE(NavSameBits(NavFlatLength(a, b), std::hypot(a, b))) << a << " " << b;
  }
}

TEST_F(NavMeshTest, AgentsSeeTheirSurfaceMoveOrChangeShapeWithoutBeingTold) {
  NavMeshSurface* s = Surface({Rect(-10, 0, 20, 2), Rect(8, 0, 2, 20)});
  NavMeshAgent* a = Agent({-8, 0, 1});
  ASSERT_TRUE(a->SetDestination({9, 0, 18}));
  EXPECT_GT(a->desiredVelocity().normalized().x, 0.95f) << "around the corner of the L";

  // Filled in to a square: the way is straight now.
  s->areas = {Rect(-10, 0, 20, 20)};
  EXPECT_TRUE(a->desiredVelocity().normalized() == Vector3(17, 0, 17).normalized());
  EXPECT_NEAR(a->remainingDistance(), Vector3(17, 0, 17).magnitude(), 1e-3f);

  // Slid away from under the agent and back again.
  s->transform()->SetPosition({0, 0, 40});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(a->desiredVelocity() == Vector3::zero());
  s->transform()->SetPosition({0, 0, 0});
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->desiredVelocity().normalized() == Vector3(17, 0, 17).normalized());

  // Lowered a little: the agent's point is off it until the next step puts it back on.
  s->transform()->SetPosition({0, -0.5f, 0});
  EXPECT_FALSE(a->isOnNavMesh());
  Step();
  EXPECT_TRUE(a->nextPosition() == Vector3(-8, -0.5f, 1));
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavMeshTest, PlansRunStraightExactlyWhenTheSegmentStaysOnTheMesh) {
  // Two rectangles sharing an edge at x = 0, a third apart with a gap.
  Surface({Rect(-4, -2, 4, 4), Rect(0, -2, 4, 4), Rect(6, -2, 2, 4)});
  NavMeshWorld& w = *NavMeshWorld::Current();
  struct Case {
    Vector3 from, to;
    bool straight;
  } cases[] = {
      {{-3, 0, 1}, {-1, 0, -1}, true},    // inside one
      {{-4, 0, -2}, {0, 0, 2}, true},     // corner to corner of one, on its edges
      {{-4, 0, 2}, {-4, 0, -2}, true},    // along its outer edge
      {{-3, 0, 0}, {3, 0, 1}, true},      // across the shared edge
      {{3, 0, 0}, {7, 0, 0}, false},      // across the gap
      {{7, 0, -2}, {7, 0, 2}, true},      // the lone one, edge to edge
  };
  for (const Case& c : cases) {
    NavMeshWorld::Plan plan = w.PlanPath(c.from, c.to);
    if (c.straight) {
      ASSERT_TRUE(plan.found) << c.from.x << "," << c.from.z;
      EXPECT_TRUE(NavSameBits(plan.corner, c.to)) << c.from.x << "," << c.from.z;
      EXPECT_TRUE(NavSameBits(plan.length, std::hypot(c.to.x - c.from.x, c.to.z - c.from.z)));
    } else {
      EXPECT_FALSE(plan.found && NavSameBits(plan.corner, c.to)) << c.from.x << "," << c.from.z;
    }
  }
}

}  // namespace
