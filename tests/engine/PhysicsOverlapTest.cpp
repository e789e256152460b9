// OverlapSphere against a brute-force reference while colliders move, turn, grow, change hands between
// parents and come and go between queries of the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Distances closer than this to the radius, or to each other, are too close to call.
constexpr float kSlack = 1e-4f;

class PhysicsOverlapTest : public enginetest::EngineFixture {
 protected:
  struct Query {
    Vector3 center;
    float radius;
    int mask;
    QueryTriggerInteraction triggers;
  };

  static float Reference(const Collider* c, Vector3 q) { return (c->ClosestPoint(q) - q).magnitude(); }

  bool Counts(const Collider* c, const Query& q) const {
    const bool triggers = q.triggers == QueryTriggerInteraction::UseGlobal
                              ? Physics::queriesHitTriggers()
                              : q.triggers == QueryTriggerInteraction::Collide;
    const int layer = c->gameObject()->layer;
    const bool inMask = layer >= 0 && layer < 32 && ((static_cast<uint32_t>(q.mask) >> layer) & 1u);
    return c->isActiveAndEnabled() && inMask && (triggers || !c->isTrigger);
  }

  // Every collider that counts and is clearly inside is listed, nothing clearly outside is, and the list
  // goes nearest first, equal distances in creation order.
  void ExpectMatchesReference(const Query& q) {
    SCOPED_TRACE(testing::Message() << "query at " << q.center.x << "," << q.center.y << "," << q.center.z
                                    << " radius " << q.radius);
    std::vector<Collider*> hits = Physics::OverlapSphere(q.center, q.radius, q.mask, q.triggers);
    // The buffer still holds the previous query's hits.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(q.center, q.radius, reused_, q.mask, q.triggers),
              static_cast<int>(hits.size()));
    EXPECT_EQ(reused_, hits);
    // The visiting walk sees the same list in the same order and stops where it is told, also with a
    // query nested in its visitor.
    std::vector<Collider*> visited;
    const size_t stopAt = hits.size() / 2;
    Collider* stopped = Physics::OverlapSphereFirst(
        q.center, q.radius,
        [&](Collider* c) {
          visited.push_back(c);
          if (visited.size() == 1) {
            EXPECT_EQ(Physics::OverlapSphere(q.center, q.radius, q.mask, q.triggers), hits);
          }
          return false;
        },
        q.mask, q.triggers);
    EXPECT_EQ(stopped, nullptr);
    EXPECT_EQ(visited, hits);
    if (!hits.empty()) {
      size_t seen = 0;
      Collider* at = Physics::OverlapSphereFirst(
          q.center, q.radius, [&](Collider*) { return seen++ == stopAt; }, q.mask, q.triggers);
      EXPECT_EQ(at, hits[stopAt]);
      EXPECT_EQ(seen, stopAt + 1);
    }
    // Passing over a query group leaves the others in the same order.
    const int skip = static_cast<int>(queried_ % 4);
    std::vector<Collider*> others, walked;
    for (Collider* c : hits)
      if (skip == 0 || c->queryGroup() != skip) others.push_back(c);
    Physics::OverlapSphereFirst(
        q.center, q.radius, [&](Collider* c) { return walked.push_back(c), false; }, q.mask, q.triggers, skip);
    EXPECT_EQ(walked, others) << "passing over group " << skip;
    EXPECT_EQ(std::set<Collider*>(hits.begin(), hits.end()).size(), hits.size()) << "listed twice";
    for (Collider* c : all_) {
      const float d = Reference(c, q.center);
      const bool listed = std::find(hits.begin(), hits.end(), c) != hits.end();
      if (!Counts(c, q)) {
        EXPECT_FALSE(listed) << c->name() << " should be filtered out";
      } else if (std::fabs(d - q.radius) > kSlack) {
        EXPECT_EQ(listed, d <= q.radius) << c->name() << " at distance " << d;
      }
    }
    for (size_t i = 1; i < hits.size(); ++i) {
      const float a = Reference(hits[i - 1], q.center), b = Reference(hits[i], q.center);
      EXPECT_LE(a, b + kSlack) << hits[i - 1]->name() << " before " << hits[i]->name();
      if (a == b) {
        EXPECT_LT(hits[i - 1]->creationOrder(), hits[i]->creationOrder())
            << hits[i - 1]->name() << " ties " << hits[i]->name();
      }
    }
    queried_ += hits.size();
  }

  Collider* Add(RandomStream& rng, int i) {
    std::string name = "c";
    name += std::to_string(i);
    GameObject* go = GameObject::Create(name);
    go->layer = rng.Range(0, 4) == 0 ? 15 : 0;
    Collider* c = nullptr;
    switch (i % 5) {
      case 0:
      case 1: {  // units are the common case
        auto* cc = go->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        c = cc;
        break;
      }
      case 2: c = go->AddComponent<SphereCollider>(); break;
      case 3: c = go->AddComponent<CapsuleCollider>(); break;
      default: c = go->AddComponent<BoxCollider>(); break;
    }
    c->SetQueryGroup(static_cast<uint8_t>(rng.Range(0, 4)));
    all_.push_back(c);
    return c;
  }

  void Pose(RandomStream& rng, Collider* c) {
    Transform* t = c->transform();
    t->SetPosition({rng.Range(-width_, width_), rng.Range(-1.0f, 1.0f), rng.Range(-3.0f, 3.0f)});
    // Mostly turned about the up axis only, as units are; sometimes any way at all.
    t->SetLocalRotation(rng.Range(0, 4) == 0 ? rng.rotation() : Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
    if (rng.Range(0, 3) == 0) t->SetLocalScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f)});
    if (rng.Range(0, 3) == 0) c->center = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
  }

  // No mask names a layer out of range, not even Everything.
  static void NewLayer(RandomStream& rng, Collider* c) {
    static constexpr int kLayers[] = {0, 15, 15, 0, 31, -1, 32};
    c->gameObject()->layer = kLayers[rng.Range(0, 7)];
  }

  // One change that a game could make between two queries.
  void Mutate(RandomStream& rng, Collider* c, Transform* parent) {
    Transform* t = c->transform();
    switch (rng.Range(0, 14)) {
      case 0: t->SetPosition(t->position() + Vector3(rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f))); break;
      case 1: t->SetLocalRotation(Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0)); break;
      case 2: t->SetLocalRotation(rng.rotation()); break;
      case 3: t->SetLocalScale(t->localScale() * rng.Range(0.5f, 1.5f)); break;
      case 4: c->center = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}; break;
      case 5:
        if (auto* cc = dynamic_cast<CharacterController*>(c)) cc->radius = rng.Range(0.2f, 1.5f);
        if (auto* sc = dynamic_cast<SphereCollider*>(c)) sc->radius = rng.Range(0.2f, 1.5f);
        if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) cap->height = rng.Range(0.5f, 4.0f);
        break;
      case 6: c->SetEnabled(!c->enabled()); break;
      case 7: NewLayer(rng, c); break;
      case 8: c->isTrigger = !c->isTrigger; break;
      case 9: t->Translate({rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f)}); break;
      case 10: t->Rotate({0, rng.Range(0.0f, 90.0f), 0}); break;
      case 11:
        if (auto* cc = dynamic_cast<CharacterController*>(c)) cc->height = rng.Range(0.5f, 4.0f);
        break;
      case 12: c->SetQueryGroup(static_cast<uint8_t>((c->queryGroup() + 1) % 4)); break;
      default: t->SetParent(t->parent() ? nullptr : parent, rng.Range(0, 2) == 0); break;
    }
  }

  // 160 colliders of every kind over a field `width` either side of the origin, changed between the
  // queries of one frame, as when a unit moves in Update and looks around at once.
  void RunRounds(float width, float maxRadius) {
    width_ = width;
    RandomStream rng(31);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 0.5f, -1});
    for (int i = 0; i < 160; ++i) Pose(rng, Add(rng, i));
    // Big spheres around the origin contain it: ties at distance 0 go by creation order, also after
    // one has been switched off and on again.
    for (int i = 0; i < 8; ++i) {
      auto* s = GameObject::Create("cluster")->AddComponent<SphereCollider>();
      s->radius = 3.0f;
      s->transform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
      all_.push_back(s);
    }

    const int masks[] = {LayerMask::Everything, LayerMask::Of(15), ~LayerMask::Of(15)};
    const QueryTriggerInteraction modes[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore,
                                             QueryTriggerInteraction::Collide};
    for (int round = 0; round < 80; ++round) {
      SCOPED_TRACE(round);
      for (int k = rng.Range(1, 12); k > 0; --k)
        Mutate(rng, all_[static_cast<size_t>(rng.Range(0, static_cast<int>(all_.size())))], parent->transform());
      if (round % 4 == 0) {
        // The parent carries its children: they must be found where it put them.
        parent->transform()->SetPosition({rng.Range(-3.0f, 3.0f), rng.Range(-0.5f, 0.5f), rng.Range(-2.0f, 2.0f)});
        parent->transform()->SetLocalRotation(Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
        parent->transform()->SetLocalScale(Vector3::one() * rng.Range(0.6f, 1.6f));
      }
      if (round % 10 == 5) Physics::SetQueriesHitTriggers(!Physics::queriesHitTriggers());
      for (int qi = 0; qi < 4; ++qi) {
        const Vector3 c = qi == 0 ? Vector3::zero()
                                  : Vector3(rng.Range(-width_, width_), rng.Range(-1.5f, 2.5f), rng.Range(-3.0f, 3.0f));
        ExpectMatchesReference({c, rng.Range(0.0f, maxRadius), masks[rng.Range(0, 3)], modes[rng.Range(0, 3)]});
        // Only layers change before the next query: nothing else tells the index to look again.
        if (qi == 1 && round % 2 == 1)
          for (int k = rng.Range(1, 6); k > 0; --k) NewLayer(rng, all_[static_cast<size_t>(rng.Range(0, static_cast<int>(all_.size())))]);
      }
      if (round % 3 == 2) Step();
      if (HasFailure()) return;
    }
  }

  float width_ = 6.0f;
  std::vector<Collider*> all_;
  std::vector<Collider*> reused_;
  size_t queried_ = 0;
};

TEST_F(PhysicsOverlapTest, MatchesBruteForceWhileCollidersChangeBetweenQueries) {
  RunRounds(6.0f, 5.0f);
  EXPECT_GT(queried_, 2000u) << "the queries should find plenty";
}

// Spread over a battlefield, most colliders lie outside a query's band along x.
TEST_F(PhysicsOverlapTest, MatchesBruteForceOverAWideField) {
  RunRounds(30.0f, 10.0f);
  EXPECT_GT(queried_, 1000u) << "the queries should find plenty";
}

// Two sides' units alternate along a front and only move, so the index re-sorts them in place while each
// side walks through the other; queries passing over either side, or neither, must still find them all.
TEST_F(PhysicsOverlapTest, SidesWalkingThroughEachOtherStayFoundBetweenMoves) {
  RandomStream rng(5);
  std::vector<Transform*> units;
  for (int i = 0; i < 40; ++i) {
    auto* cc = GameObject::Create("u" + std::to_string(i))->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    cc->SetQueryGroup(static_cast<uint8_t>(1 + i % 2));
    cc->transform()->SetPosition({0.5f * static_cast<float>(i) - 10.0f, 0, rng.Range(-2.0f, 2.0f)});
    all_.push_back(cc);
    units.push_back(cc->transform());
  }
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    for (size_t i = 0; i < units.size(); ++i)
      units[i]->SetPosition(units[i]->position() + Vector3(i % 2 ? -0.35f : 0.35f, 0, 0));
    for (int qi = 0; qi < 3; ++qi)
      ExpectMatchesReference({{rng.Range(-14.0f, 14.0f), 1.0f, rng.Range(-2.0f, 2.0f)}, rng.Range(1.0f, 4.0f),
                              LayerMask::Everything, QueryTriggerInteraction::UseGlobal});
    if (HasFailure()) return;
  }
  EXPECT_GT(queried_, 500u) << "the queries should find plenty";
}

TEST_F(PhysicsOverlapTest, FindsCollidersWhoseTransformWasReplacedOrWhoseWorldWent) {
  auto* sphere = GameObject::Create("ball")->AddComponent<SphereCollider>();
  sphere->transform()->SetPosition({20, 0, 0});
  ASSERT_EQ(Physics::OverlapSphere({20, 0, 0}, 1.0f).size(), 1u);
  // A transform of another kind takes the old one's place: the new one is the one that moves.
  sphere->gameObject()->AddComponent<RectTransform>()->SetPosition({-20, 0, 0});
  EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 1.0f).empty());
  EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 1.0f), std::vector<Collider*>{sphere});
  sphere->transform()->SetPosition({5, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 1.0f), std::vector<Collider*>{sphere});
}

// Units live under a pool object: what moves them may be any transform above their own.
TEST_F(PhysicsOverlapTest, CollidersUnderParentsFollowEveryTransformAbove) {
  GameObject* pool = GameObject::Create("pool");
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetParent(pool->transform());
  auto* ball = GameObject::Create("ball")->AddComponent<SphereCollider>();
  ball->transform()->SetParent(holder->transform());
  auto found = [&](Vector3 at) { return Physics::OverlapSphere(at, 0.6f) == std::vector<Collider*>{ball}; };
  EXPECT_TRUE(found({0, 0, 0}));
  pool->transform()->SetPosition({10, 0, 0});
  EXPECT_TRUE(found({10, 0, 0})) << "the top of the chain moved";
  holder->transform()->SetLocalScale({4, 4, 4});
  EXPECT_TRUE(Physics::OverlapSphere({10, 0, 1.9f}, 0.2f).size() == 1u) << "a parent's scale grows the sphere";
  holder->transform()->SetLocalScale({1, 1, 1});
  EXPECT_TRUE(found({10, 0, 0}));
  // A parent nobody watched before: moving it later must still move the ball.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({-10, 0, 0});
  ball->transform()->SetParent(other->transform(), false);
  EXPECT_TRUE(found({-10, 0, 0}));
  other->transform()->SetPosition({-20, 0, 0});
  EXPECT_TRUE(found({-20, 0, 0}));
  ball->transform()->SetParent(nullptr, true);
  pool->transform()->SetPosition({0, 0, 0});
  EXPECT_TRUE(found({-20, 0, 0})) << "free of its parents, it stays where it was";
}

TEST_F(PhysicsOverlapTest, ALayerWrittenAfterIndexingIsSeenByTheNextQuery) {
  // Units held by a pool, as in a battle.
  Transform* pool = GameObject::Create("pool")->transform();
  std::vector<CharacterController*> units;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("unit" + std::to_string(i));
    go->transform()->SetParent(pool);
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    units.push_back(go->AddComponent<CharacterController>());
  }
  auto found = [](int mask) { return Physics::OverlapSphere({1, 1, 0}, 3.0f, mask).size(); };
  ASSERT_EQ(found(LayerMask::Of(15)), 0u);
  ASSERT_EQ(found(LayerMask::Everything), 3u);
  GameObject* middle = units[1]->gameObject();
  middle->layer = 15;
  EXPECT_EQ(found(LayerMask::Of(15)), 1u);
  EXPECT_EQ(found(~LayerMask::Of(15)), 2u);
  middle->layer = 40;
  EXPECT_EQ(found(LayerMask::Everything), 2u) << "out of range: in no mask";
  middle->layer = units[0]->gameObject()->layer;  // copied from another object, as a clone's is
  EXPECT_EQ(found(LayerMask::Everything), 3u);
  EXPECT_EQ(found(LayerMask::Of(0)), 3u);
}

TEST_F(PhysicsOverlapTest, TheCallersListEndsWithExactlyThisQuerysHits) {
  for (int i = 0; i < 6; ++i) {
    auto* s = GameObject::Create("ball" + std::to_string(i))->AddComponent<SphereCollider>();
    s->transform()->SetPosition({static_cast<float>(i), 0, 0});
  }
  std::vector<Collider*> list;
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10.0f, list), 6);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, list), 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name(), "ball0");
  EXPECT_EQ(list[1]->name(), "ball1");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Vector3 center;
    float radius;
  } broken[] = {{{nan, 0, 0}, 1.0f}, {{0, 0, nan}, 1.0f}, {{0, 0, 0}, -1.0f}, {{0, 0, 0}, nan}};
  for (const auto& q : broken) {
    Physics::OverlapSphereNonAlloc({0, 0, 0}, 10.0f, list);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(q.center, q.radius, list), 0);
    EXPECT_TRUE(list.empty()) << "radius " << q.radius;
  }
}

TEST_F(PhysicsOverlapTest, ReenabledColliderKeepsItsCreationOrderAmongTies) {
  // Three spheres all containing the centre: their distances tie at 0.
  std::vector<SphereCollider*> s;
  for (const char* name : {"first", "second", "third"}) {
    s.push_back(GameObject::Create(name)->AddComponent<SphereCollider>());
    s.back()->radius = 2.0f;
  }
  auto names = [] {
    std::vector<std::string> out;
    for (Collider* c : Physics::OverlapSphere(Vector3::zero(), 1.0f)) out.push_back(c->name());
    return out;
  };
  const std::vector<std::string> expected{"first", "second", "third"};
  s[0]->SetEnabled(false);
  s[0]->SetEnabled(true);
  EXPECT_EQ(names(), expected);
  s[1]->gameObject()->SetActive(false);
  s[0]->gameObject()->SetActive(false);
  s[0]->gameObject()->SetActive(true);
  s[1]->gameObject()->SetActive(true);
  EXPECT_EQ(names(), expected);
}

// A crowd standing in a few spots at exactly equal distances: each spot's units share a bucket, which is
// filled from both ends, and still come out in creation order, from the list and from the walk alike.
TEST_F(PhysicsOverlapTest, CrowdsTiedAtOneDistanceKeepCreationOrder) {
  const Vector3 spots[] = {{2, 0, 0}, {0, 0, -2}, {-2, 0, 0}, {0, 0, 2}, {3, 0, 0}, {0, 0, -3}, {0, 0, 0}};
  std::vector<Collider*> expected[3];  // at 0, 1.5 and 2.5 from the query
  for (int i = 0; i < 63; ++i) {
    const int spot = (i * 5) % 7;  // spots taken out of turn, so x order is not creation order
    auto* s = GameObject::Create("u" + std::to_string(i))->AddComponent<SphereCollider>();
    s->transform()->SetPosition(spots[spot]);
    expected[spot == 6 ? 0 : spot < 4 ? 1 : 2].push_back(s);
  }
  std::vector<Collider*> order;
  for (const auto& tier : expected) order.insert(order.end(), tier.begin(), tier.end());
  const Vector3 at{0, 0, 0};
  EXPECT_EQ(Physics::OverlapSphere(at, 2.5f), order);
  std::vector<Collider*> walked;
  Physics::OverlapSphereFirst(at, 2.5f, [&](Collider* c) { return walked.push_back(c), false; });
  EXPECT_EQ(walked, order);
  order.resize(expected[0].size() + expected[1].size());
  EXPECT_EQ(Physics::OverlapSphere(at, 1.5f), order);
}

}  // namespace
