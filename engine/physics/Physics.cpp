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

// Root spheres and controllers (every unit) take a path without virtual calls, parent walks or square
// roots until the exact test; everything else goes through its world shape.
bool FastShape(Collider::Kind kind) { return kind == Collider::Kind::Controller || kind == Collider::Kind::Sphere; }

// The world position of a root collider's centre.
Vector3 RootCenter(const Collider& c, const Transform& t) {
  const Vector3 scaledCenter = Vector3::Scale(c.center, t.localScale());
  // Units turn only about the up axis, which leaves a centre straight above the origin where it is.
  const Quaternion rot = t.localRotation();
  const bool unturned = scaledCenter.x == 0.0f && scaledCenter.z == 0.0f && rot.x == 0.0f && rot.z == 0.0f;
  return t.localPosition() + (unturned ? scaledCenter : rot * scaledCenter);
}

// Whether a squared length `sqr` is certainly beyond `reach`, so the exact test (square root, subtraction,
// comparison) would also fail: the margin covers its rounding. Tiny lengths are left to the exact test,
// where squaring a small reach could underflow.
bool SurelyBeyond(float sqr, float reach) {
  const float padded = reach * 1.00001f;
  return sqr > padded * padded && sqr > 1e-30f;
}

// Exact distance from q to a root sphere or controller (0 inside), written to d when it is within
// radius; matches its worldShape().
bool FastDistance(const Collider& c, const Transform& t, Vector3 q, float radius, float& d) {
  const Vector3 scale = t.localScale();
  const Vector3 wc = RootCenter(c, t);
  if (c.kind() == Collider::Kind::Sphere) {
    const float r = std::fabs(static_cast<const SphereCollider&>(c).radius) * MaxAbs(scale);
    const Vector3 v = wc - q;
    const float sqr = v.sqrMagnitude();
    if (SurelyBeyond(sqr, radius + r)) return false;
    d = std::max(0.0f, std::sqrt(sqr) - r);
    return d <= radius;
  }
  auto& cc = static_cast<const CharacterController&>(c);
  const float r = std::fabs(cc.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float dx = q.x - wc.x, dz = q.z - wc.z;
  // The horizontal part alone never exceeds the distance to the core.
  if (SurelyBeyond(dx * dx + dz * dz, radius + r)) return false;
  const float half = std::max(0.5f * std::fabs(cc.height) * std::fabs(scale.y), r);
  // The controller's core is a vertical segment, so its nearest point only clamps the height.
  const float y = Mathf::Clamp(q.y, wc.y - (half - r), wc.y + (half - r));
  const Vector3 v{dx, q.y - y, dz};
  d = std::max(0.0f, v.magnitude() - r);
  return d <= radius;
}

bool GeneralDistance(const Collider& c, Vector3 q, float radius, float& d) {
  WorldShape s = c.worldShape();
  float reach = radius + shape::BoundingRadius(s);
  if ((s.center - q).sqrMagnitude() > reach * reach) return false;
  d = (shape::ClosestPoint(s, q) - q).magnitude();
  return d <= radius;
}

// Non-negative floats order like their bit patterns; the low half keeps the hit's index, which follows
// creation order, so equal distances keep that order.
uint64_t SortKey(float distance, uint32_t index) {
  uint32_t bits;
  std::memcpy(&bits, &distance, sizeof bits);
  return (static_cast<uint64_t>(bits) << 32) | index;
}

float KeyDistance(uint64_t key) {
  const auto bits = static_cast<uint32_t>(key >> 32);
  float d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Keys hold distances in [0, radius]: spread them over buckets by distance, then an insertion sort
// only has to order neighbours. Far fewer mispredicted branches than a comparison sort of random keys.
void SortByDistance(std::vector<uint64_t>& keys, std::vector<uint64_t>& out, std::vector<uint32_t>& start,
                    float radius) {
  const size_t n = keys.size();
  out.resize(n);
  if (n < 2) {
    if (n) out[0] = keys[0];
    return;
  }
  const size_t buckets = std::min<size_t>(n, 256);
  start.assign(buckets + 1, 0);
  // Scaling is monotonic, so buckets never invert two keys; a NaN or oversized product lands last.
  const float scale = radius > 0.0f ? static_cast<float>(buckets - 1) / radius : 0.0f;
  auto bucketOf = [&](uint64_t key) {
    const float f = KeyDistance(key) * scale;
    return f < static_cast<float>(buckets - 1) ? static_cast<size_t>(f) : buckets - 1;
  };
  for (uint64_t k : keys) ++start[bucketOf(k) + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  for (uint64_t k : keys) out[start[bucketOf(k)]++] = k;
  for (size_t i = 1; i < n; ++i) {
    const uint64_t k = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1] > k; --j) out[j] = out[j - 1];
    out[j] = k;
  }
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
  // Scratch reused across queries; a query never runs game code, so nothing re-enters.
  thread_local std::vector<uint64_t> keys, sorted;
  thread_local std::vector<uint32_t> start;
  thread_local std::vector<Collider*> hits;
  keys.clear();
  hits.clear();
  // Positions are read fresh from the transforms, so a collider moved this frame is found where it is now.
  // The registry is in creation order, and so are the hits.
  const size_t n = colliders.size();
  for (size_t i = 0; i < n; ++i) {
    const GameObject* go = objects[i];
    if (!InMask(layerMask, go->layer)) continue;
    Collider* c = colliders[i];
    if (c->isTrigger && !seeTriggers) continue;
    const Transform& t = *go->transform();
    float d;
    const bool within = !t.parent() && FastShape(c->kind()) ? FastDistance(*c, t, center, radius, d)
                                                            : GeneralDistance(*c, center, radius, d);
    if (!within) continue;
    keys.push_back(SortKey(d, static_cast<uint32_t>(hits.size())));
    hits.push_back(c);
  }
  SortByDistance(keys, sorted, start, radius);
  results.resize(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) results[i] = hits[sorted[i] & 0xFFFFFFFFu];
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
