#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderIndex.h"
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

// Rejection pads each reach so that the exact test, with its square root and subtraction, could not have
// accepted what it rejects; the floor keeps the padded square clear of underflow.
constexpr float kReachPad = 1.00001f;

// A root sphere or controller reduced to what its distance from the query centre needs, computed as its
// worldShape() would give it: the horizontal offsets, squared, the height of its centre, the half length
// of its vertical core and its surface radius.
struct RootCore {
  float dx2, dz2, y;
  float halfCore;  // negative for a sphere, which has a point for a core
  float surface;   // negative when the candidate is measured through its world shape instead

  // That of the core's nearest point less the radius, 0 inside. The squares are summed as a magnitude
  // sums them, x, y, z, so results match to the bit. Not a number when the shape is not.
  float Distance(float qy) const {
    const float nearest = halfCore < 0.0f ? y : Mathf::Clamp(qy, y - halfCore, y + halfCore);
    const float dy = qy - nearest;
    const float d = std::max(0.0f, std::sqrt(dx2 + dy * dy + dz2) - surface);
    // The clamp and max would turn a broken height into a plausible distance.
    return std::isnan(y) || std::isnan(halfCore) ? y + halfCore : d;
  }
};

// False when the collider is surely out of reach: its horizontal distance never exceeds the true one.
bool MakeRootCore(const KeptCollider& k, Vector3 q, float paddedRadius, RootCore& core) {
  const float dx = q.x - k.x, dz = q.z - k.z;
  core.dx2 = dx * dx;
  core.dz2 = dz * dz;
  core.y = k.y;
  core.surface = k.surface;
  core.halfCore = k.halfCore;
  const float reach = paddedRadius + core.surface * kReachPad;
  return core.dx2 + core.dz2 <= reach * reach;
}

bool GeneralDistance(const Collider& c, Vector3 q, float radius, float& d) {
  WorldShape s = c.worldShape();
  float reach = radius + shape::BoundingRadius(s);
  if ((s.center - q).sqrMagnitude() > reach * reach) return false;
  d = (shape::ClosestPoint(s, q) - q).magnitude();
  return d <= radius;
}

// Non-negative floats order like their bit patterns; the low half keeps the collider's registry index,
// which follows creation order, so equal distances keep that order.
uint64_t SortKey(float distance, uint32_t index) {
  return (static_cast<uint64_t>(std::bit_cast<uint32_t>(distance)) << 32) | index;
}

// One query's working arrays, kept per thread so a query allocates nothing once they have grown.
// A query never runs game code, so nothing re-enters them.
struct OverlapScratch {
  std::vector<uint32_t> candidates;  // registry indices
  std::vector<RootCore> cores;       // one per candidate
  std::vector<uint64_t> keys, sorted;
  std::vector<uint32_t> bucket, start;

  void Reserve(size_t n) {
    if (candidates.size() >= n) return;
    candidates.resize(n);
    cores.resize(n);
    keys.resize(n);
    sorted.resize(n);
    bucket.resize(n);
  }
};

// Orders keys[0, n) into sorted[0, n), given each key's bucket (by distance, so buckets never invert
// two keys) and bucket sizes in start[1..]: place by bucket, then an insertion sort only has to order
// neighbours. Far fewer mispredicted branches than a comparison sort.
void SortByBucket(OverlapScratch& s, size_t n, size_t buckets) {
  uint32_t* start = s.start.data();
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  uint64_t* out = s.sorted.data();
  for (size_t i = 0; i < n; ++i) out[start[s.bucket[i]]++] = s.keys[i];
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

namespace {

// The candidates of one query with their distances: keys[0, hits) and their buckets, bucket sizes counted
// in start[1..buckets].
struct Gathered {
  size_t hits = 0, buckets = 1;
};

Gathered Gather(OverlapScratch& s, PhysicsWorld& w, Vector3 center, float radius, int layerMask,
                QueryTriggerInteraction triggers) {
  const bool seeTriggers = SeesTriggers(w, triggers);
  const float paddedRadius = std::max(radius * kReachPad, 1e-15f);
  Collider* const* colliders = w.colliders().data();
  GameObject* const* objects = w.colliderObjects().data();
  const size_t n = w.colliders().size();
  s.Reserve(n);
  uint32_t* candidates = s.candidates.data();
  RootCore* cores = s.cores.data();

  // The index narrows the field to a band around the centre, with each kept collider's shape baked as it
  // stands now; a cheap cut over that band, then exact distances for the few left. Near or far is about
  // one in three for a unit: written every time and kept by advancing the count, it costs no mispredicted
  // branch. Colliders the index does not keep are measured through their world shape.
  const ColliderIndex::Band band = w.SphereBand(center.x, paddedRadius);
  auto filtered = [&](uint32_t i) {
    return InMask(layerMask, objects[i]->layer) && (seeTriggers || !colliders[i]->isTrigger);
  };
  size_t m = 0;
  for (const KeptCollider* k = band.begin; k != band.end; ++k) {
    const uint32_t i = k->reg;
    if (!filtered(i)) continue;
    candidates[m] = i;
    m += MakeRootCore(*k, center, paddedRadius, cores[m]);
  }
  for (const uint32_t i : *band.aside) {
    if (!filtered(i)) continue;
    candidates[m] = i;
    cores[m++].surface = -1.0f;
  }

  // Keys go to about one bucket per candidate by distance, counted as they are made.
  Gathered g;
  g.buckets = std::clamp<size_t>(m, 1, 1024);
  s.start.assign(g.buckets + 1, 0);
  const float top = static_cast<float>(g.buckets - 1);
  const float toBucket = radius > 0.0f ? top / radius : 0.0f;
  uint64_t* keys = s.keys.data();
  uint32_t* bucket = s.bucket.data();
  uint32_t* start = s.start.data();
  size_t hits = 0;
  for (size_t k = 0; k < m; ++k) {
    const uint32_t i = candidates[k];
    float d;
    if (cores[k].surface >= 0.0f) [[likely]] {
      d = cores[k].Distance(center.y);
    } else if (!GeneralDistance(*colliders[i], center, radius, d)) {
      continue;
    }
    const bool within = d <= radius;
    const float f = d * toBucket;
    const auto b = static_cast<uint32_t>(f < top ? f : top);
    keys[hits] = SortKey(d, i);
    bucket[hits] = b;
    start[b + 1] += within;
    hits += within;
  }
  g.hits = hits;
  return g;
}

bool QueryOk(Vector3 center, float radius) {
  return radius >= 0.0f && !std::isnan(center.x) && !std::isnan(center.y) && !std::isnan(center.z);
}

}  // namespace

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  results.clear();
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !QueryOk(center, radius)) return 0;
  thread_local OverlapScratch s;
  const Gathered g = Gather(s, *w, center, radius, layerMask, triggers);
  SortByBucket(s, g.hits, g.buckets);
  Collider* const* colliders = w->colliders().data();
  results.resize(g.hits);
  for (size_t j = 0; j < g.hits; ++j) results[j] = colliders[s.sorted[j] & 0xFFFFFFFFu];
  return static_cast<int>(g.hits);
}

Collider* Physics::OverlapSphereVisit(Vector3 center, float radius, OverlapVisitor visit, void* context,
                                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !QueryOk(center, radius)) return nullptr;
  // The visitor is game code and may query again (it must not add or remove colliders): a nested walk
  // gets scratch of its own.
  thread_local OverlapScratch shared;
  thread_local bool busy = false;
  OverlapScratch local;
  OverlapScratch& s = busy ? local : shared;
  struct Busy {
    bool& flag;
    bool was;
    ~Busy() { flag = was; }
  } guard{busy, busy};
  busy = true;

  const Gathered g = Gather(s, *w, center, radius, layerMask, triggers);
  Collider* const* colliders = w->colliders().data();
  // Placed by bucket; each bucket is ordered only when the walk reaches it.
  uint32_t* start = s.start.data();
  for (size_t b = 0; b < g.buckets; ++b) start[b + 1] += start[b];
  std::vector<uint32_t>& fill = s.candidates;  // the candidates are spent: reused as fill cursors
  if (fill.size() < g.buckets) fill.resize(g.buckets);
  std::copy(start, start + g.buckets, fill.begin());
  uint64_t* out = s.sorted.data();
  for (size_t i = 0; i < g.hits; ++i) out[fill[s.bucket[i]]++] = s.keys[i];
  for (size_t b = 0; b < g.buckets; ++b) {
    const size_t lo = start[b], hi = start[b + 1];
    for (size_t i = lo + 1; i < hi; ++i) {
      const uint64_t k = out[i];
      size_t j = i;
      for (; j > lo && out[j - 1] > k; --j) out[j] = out[j - 1];
      out[j] = k;
    }
    for (size_t i = lo; i < hi; ++i) {
      Collider* c = colliders[out[i] & 0xFFFFFFFFu];
      if (visit(c, context)) return c;
    }
  }
  return nullptr;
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
