// Navigation mesh sampling, planning around the rectangles' shape, and agent upkeep.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
    s->areas = std::move(areas);
    // Agents re-plan when a surface comes and goes, so announce the areas just set.
    s->SetEnabled(false);
    s->SetEnabled(true);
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

}  // namespace
