#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool SeesTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool InMask(int layerMask, int layer) {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
float AbsDot(Vector3 a, Vector3 b) { return std::fabs(a.x * b.x) + std::fabs(a.y * b.y) + std::fabs(a.z * b.z); }

// Root spheres and controllers (every unit) take a path without virtual calls, parent walks or square
// roots until the exact test; everything else goes through its world shape.
bool FastShape(const Collider& c, const Transform& t) {
  return !t.parent() && (c.kind() == Collider::Kind::Controller || c.kind() == Collider::Kind::Sphere);
}

// Whether the collider may lie within `radius` of q: its origin's distance against a bound of its reach.
bool MayTouch(const Collider& c, const Transform& t, Vector3 q, float radius) {
  const Vector3 scale = t.localScale();
  float extent;
  if (c.kind() == Collider::Kind::Sphere) {
    extent = std::fabs(static_cast<const SphereCollider&>(c).radius) * MaxAbs(scale);
  } else {
    auto& cc = static_cast<const CharacterController&>(c);
    extent = std::max(0.5f * std::fabs(cc.height) * std::fabs(scale.y), std::fabs(cc.radius) * MaxAbs(scale));
  }
  // |scale * center| <= its L1 norm, so the bound needs no square root.
  const float reach = radius + extent + AbsDot(c.center, scale);
  return (t.localPosition() - q).sqrMagnitude() <= reach * reach;
}

// Exact distance from q to a FastShape collider (0 inside); matches its worldShape().
float FastDistance(const Collider& c, const Transform& t, Vector3 q) {
  const Vector3 scale = t.localScale();
  const Vector3 scaledCenter = Vector3::Scale(c.center, scale);
  // Units turn only about the up axis, which leaves a centre straight above the origin where it is.
  const Quaternion rot = t.localRotation();
  const bool unturned = scaledCenter.x == 0.0f && scaledCenter.z == 0.0f && rot.x == 0.0f && rot.z == 0.0f;
  const Vector3 wc = t.localPosition() + (unturned ? scaledCenter : rot * scaledCenter);
  if (c.kind() == Collider::Kind::Sphere) {
    float r = std::fabs(static_cast<const SphereCollider&>(c).radius) * MaxAbs(scale);
    return std::max(0.0f, (wc - q).magnitude() - r);
  }
  auto& cc = static_cast<const CharacterController&>(c);
  const float r = std::fabs(cc.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float half = std::max(0.5f * std::fabs(cc.height) * std::fabs(scale.y), r);
  // The controller's core is a vertical segment, so its nearest point only clamps the height.
  const float y = Mathf::Clamp(q.y, wc.y - (half - r), wc.y + (half - r));
  const Vector3 d{q.x - wc.x, q.y - y, q.z - wc.z};
  return std::max(0.0f, d.magnitude() - r);
}

float GeneralDistance(const Collider& c, Vector3 q, float radius, bool& within) {
  WorldShape s = c.worldShape();
  float reach = radius + shape::BoundingRadius(s);
  if ((s.center - q).sqrMagnitude() > reach * reach) {
    within = false;
    return 0.0f;
  }
  float d = (shape::ClosestPoint(s, q) - q).magnitude();
  within = d <= radius;
  return d;
}

// Non-negative floats order like their bit patterns; the low half keeps the candidate's index.
uint64_t SortKey(float distance, uint32_t index) {
  uint32_t bits;
  std::memcpy(&bits, &distance, sizeof bits);
  return (static_cast<uint64_t>(bits) << 32) | index;
}

// Keys hold distances in [0, radius]: spread them over buckets by distance, then an insertion sort
// only has to order neighbours. Far fewer mispredicted branches than a comparison sort of random keys.
void SortByDistance(std::vector<uint64_t>& keys, const std::vector<float>& distances, float radius) {
  const size_t n = keys.size();
  if (n < 2) return;
  thread_local std::vector<uint64_t> out;
  thread_local std::vector<uint32_t> start;
  const size_t buckets = std::min<size_t>(n, 256);
  start.assign(buckets + 1, 0);
  const float scale = radius > 0.0f ? static_cast<float>(buckets) / radius : 0.0f;
  auto bucketOf = [&](size_t i) { return std::min(buckets - 1, static_cast<size_t>(distances[i] * scale)); };
  for (size_t i = 0; i < n; ++i) ++start[bucketOf(i) + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  out.resize(n);
  for (size_t i = 0; i < n; ++i) out[start[bucketOf(i)]++] = keys[i];
  for (size_t i = 1; i < n; ++i) {
    uint64_t k = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1] > k; --j) out[j] = out[j - 1];
    out[j] = k;
  }
  keys.swap(out);
}

}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity : Vector3(0, -9.81f, 0);
}
void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->gravity = g;
}
bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return !w || w->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetIgnore(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && !w->LayersCollide(layer1, layer2);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  results.clear();
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !(radius >= 0.0f)) return 0;
  const bool seeTriggers = SeesTriggers(*w, triggers);
  const auto& colliders = w->colliders();
  const auto& objects = w->colliderObjects();
  thread_local std::vector<uint32_t> maybe;
  thread_local std::vector<uint64_t> keys;
  thread_local std::vector<Collider*> hits;
  thread_local std::vector<float> distances;
  maybe.clear();
  keys.clear();
  hits.clear();
  distances.clear();
  // Two passes: a cheap bound over every collider, then exact distances for the few left.
  for (size_t i = 0; i < colliders.size(); ++i) {
    const GameObject* go = objects[i];
    const Collider* c = colliders[i];
    if (!InMask(layerMask, go->layer) || (c->isTrigger && !seeTriggers)) continue;
    const Transform& t = *go->transform();
    if (!FastShape(*c, t) || MayTouch(*c, t, center, radius)) maybe.push_back(static_cast<uint32_t>(i));
  }
  for (uint32_t i : maybe) {
    Collider* c = colliders[i];
    const Transform& t = *objects[i]->transform();
    float d;
    if (FastShape(*c, t)) {
      d = FastDistance(*c, t, center);
      if (d > radius) continue;
    } else {
      bool within;
      d = GeneralDistance(*c, center, radius, within);
      if (!within) continue;
    }
    keys.push_back(SortKey(d, static_cast<uint32_t>(hits.size())));
    distances.push_back(d);
    hits.push_back(c);
  }
  SortByDistance(keys, distances, radius);
  results.reserve(keys.size());
  for (uint64_t k : keys) results.push_back(hits[k & 0xFFFFFFFFu]);
  // Equal distances (several colliders around the centre give 0) go by creation order.
  for (size_t i = 0; i < keys.size();) {
    size_t j = i + 1;
    while (j < keys.size() && (keys[j] >> 32) == (keys[i] >> 32)) ++j;
    if (j - i > 1)
      std::sort(results.begin() + static_cast<long>(i), results.begin() + static_cast<long>(j),
                [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    i = j;
  }
  return static_cast<int>(results.size());
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  Vector3 dir = direction.normalized();
  if (!w || dir == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
  const bool seeTriggers = SeesTriggers(*w, triggers);
  bool any = false;
  uint64_t bestOrder = 0;
  RaycastHit best;
  for (Collider* c : w->colliders()) {
    if (!InMask(layerMask, c->gameObject()->layer) || (c->isTrigger && !seeTriggers)) continue;
    RaycastHit h;
    if (!c->Raycast(origin, dir, h, any ? best.distance : maxDistance)) continue;
    if (!any || h.distance < best.distance || (h.distance == best.distance && c->creationOrder() < bestOrder)) {
      best = h;
      bestOrder = c->creationOrder();
      any = true;
    }
  }
  if (any) hit = best;
  return any;
}

}  // namespace engine
