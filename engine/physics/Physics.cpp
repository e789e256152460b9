#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// One overlap query's inputs, with what every candidate's cheap rejection shares.
struct SphereQuery {
  Vector3 q;
  float radius;
  // Rejection pads each reach by this factor so that the exact test, with its square root and
  // subtraction, could not have accepted what it rejects. Below a tiny reach the padded square could
  // underflow, so such queries skip the rejection.
  static constexpr float kPad = 1.00001f;
  float paddedRadius;
  bool tiny;

  SphereQuery(Vector3 center, float r) : q(center), radius(r), paddedRadius(r * kPad), tiny(r < 1e-15f) {}
  // Whether a squared length `sqr` from q is surely beyond radius + `surface`.
  bool SurelyBeyond(float sqr, float surface) const {
    const float reach = paddedRadius + surface * kPad;
    return !tiny && sqr > reach * reach;
  }
};

// Exact -0 and 0 both count as zero, as the == comparisons they replace did; NaN does not.
bool AllZero(float a, float b, float c, float d) {
  return ((std::bit_cast<uint32_t>(a) | std::bit_cast<uint32_t>(b) | std::bit_cast<uint32_t>(c) |
           std::bit_cast<uint32_t>(d)) << 1) == 0;
}

// The distance from the query centre to a root sphere or controller (0 inside), as its worldShape()
// gives it, into d; false when it is beyond the radius. Reads the transform's values, so a collider
// moved a moment ago is measured where it is now.
bool RootDistance(const Collider& c, const Transform& t, const SphereQuery& sq, float& d) {
  const Vector3 q = sq.q;
  const Vector3 scale = t.localScale();
  const Vector3 sc = Vector3::Scale(c.center, scale);
  // Units turn only about the up axis, which leaves a centre straight above the origin where it is.
  const Quaternion rot = t.localRotation();
  const Vector3 wc = t.localPosition() + (AllZero(sc.x, sc.z, rot.x, rot.z) ? sc : rot * sc);
  if (c.kind() == Collider::Kind::Sphere) {
    const float r = std::fabs(static_cast<const SphereCollider&>(c).radius) * MaxAbs(scale);
    const float sqr = (wc - q).sqrMagnitude();
    if (sq.SurelyBeyond(sqr, r)) return false;
    d = std::max(0.0f, std::sqrt(sqr) - r);
    return d <= sq.radius;
  }
  auto& cc = static_cast<const CharacterController&>(c);
  const float r = std::fabs(cc.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float dx = q.x - wc.x, dz = q.z - wc.z;
  // Most units are far off sideways; the horizontal part never exceeds the distance to the core.
  if (sq.SurelyBeyond(dx * dx + dz * dz, r)) return false;
  const float half = std::max(0.5f * std::fabs(cc.height) * std::fabs(scale.y), r);
  // The controller's core is a vertical segment, so its nearest point only clamps the height.
  const float y = Mathf::Clamp(q.y, wc.y - (half - r), wc.y + (half - r));
  d = std::max(0.0f, Vector3(dx, q.y - y, dz).magnitude() - r);
  return d <= sq.radius;
}

bool GeneralDistance(const Collider& c, const SphereQuery& sq, float& d) {
  WorldShape s = c.worldShape();
  float reach = sq.radius + shape::BoundingRadius(s);
  if ((s.center - sq.q).sqrMagnitude() > reach * reach) return false;
  d = (shape::ClosestPoint(s, sq.q) - sq.q).magnitude();
  return d <= sq.radius;
}

// Non-negative floats order like their bit patterns; the low half keeps the hit's index, which follows
// creation order, so equal distances keep that order.
uint64_t SortKey(float distance, uint32_t index) {
  return (static_cast<uint64_t>(std::bit_cast<uint32_t>(distance)) << 32) | index;
}

// One query's working arrays, kept per thread so a query allocates nothing once they have grown.
// A query never runs game code, so nothing re-enters them.
struct OverlapScratch {
  std::vector<uint64_t> keys, sorted;
  std::vector<Collider*> hits;
  std::vector<uint32_t> bucket, start;
};

// Orders s.keys (distances in [0, radius]) into s.sorted: spread over about one bucket per key, then an
// insertion sort only has to order neighbours. Far fewer mispredicted branches than a comparison sort.
void SortByDistance(OverlapScratch& s, float radius) {
  const size_t n = s.keys.size();
  s.sorted.resize(n);
  if (n < 2) {
    if (n) s.sorted[0] = s.keys[0];
    return;
  }
  s.bucket.resize(n);
  const size_t buckets = std::min<size_t>(n, 1024);
  s.start.assign(buckets + 1, 0);
  // Scaling is monotonic, so buckets never invert two keys; a NaN or oversized product lands last.
  const float top = static_cast<float>(buckets - 1);
  const float scale = radius > 0.0f ? top / radius : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(s.keys[i] >> 32)) * scale;
    const auto b = static_cast<uint32_t>(f < top ? f : top);
    s.bucket[i] = b;
    ++s.start[b + 1];
  }
  for (size_t b = 0; b < buckets; ++b) s.start[b + 1] += s.start[b];
  uint64_t* out = s.sorted.data();
  for (size_t i = 0; i < n; ++i) out[s.start[s.bucket[i]]++] = s.keys[i];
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
  const SphereQuery sq(center, radius);
  Collider* const* colliders = w->colliders().data();
  GameObject* const* objects = w->colliderObjects().data();
  const size_t n = w->colliders().size();
  thread_local OverlapScratch s;
  s.keys.clear();
  s.hits.clear();
  // The registry is in creation order, and so are the hits.
  for (size_t i = 0; i < n; ++i) {
    const GameObject* go = objects[i];
    if (!InMask(layerMask, go->layer)) continue;
    Collider* c = colliders[i];
    if (c->isTrigger && !seeTriggers) continue;
    const Transform& t = *go->transform();
    float d;
    const bool within = !t.parent() && FastShape(c->kind()) ? RootDistance(*c, t, sq, d) : GeneralDistance(*c, sq, d);
    if (!within) continue;
    s.keys.push_back(SortKey(d, static_cast<uint32_t>(s.hits.size())));
    s.hits.push_back(c);
  }
  SortByDistance(s, radius);
  const size_t count = s.sorted.size();
  results.resize(count);
  for (size_t i = 0; i < count; ++i) results[i] = s.hits[s.sorted[i] & 0xFFFFFFFFu];
  return static_cast<int>(count);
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
