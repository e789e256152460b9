#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// A query never runs game code, so nothing re-enters them. The kept candidates are held column by
// column, so their distances are measured four at a time.
struct OverlapScratch {
  std::vector<uint32_t> candidates;  // registry indices: the kept ones, then those measured by shape
  std::vector<float> dx2, dz2, y, halfCore, surface, distance;
  std::vector<uint64_t> keys, sorted;
  std::vector<uint32_t> bucket, ends;  // ends: bucket sizes, then where each bucket ends

  void Reserve(size_t n) {
    if (candidates.size() >= n) return;
    for (auto* v : {&dx2, &dz2, &y, &halfCore, &surface, &distance}) v->resize(n);
    candidates.resize(n);
    keys.resize(n);
    sorted.resize(n);
    bucket.resize(n);
  }
};

// The distance from the query centre to a root sphere or controller, as its worldShape() would give
// it: that of its vertical core's nearest point less its surface radius, 0 inside. The squares are
// summed as a magnitude sums them, x, y, z, so results match to the bit. Not a number when the shape
// is not (the clamp and max would turn a broken height into a plausible distance).
void KeptDistances(OverlapScratch& s, size_t m, float qy) {
  const float* dx2 = s.dx2.data();
  const float* dz2 = s.dz2.data();
  const float* ys = s.y.data();
  const float* hs = s.halfCore.data();
  const float* ss = s.surface.data();
  float* out = s.distance.data();
  size_t j = 0;
#if defined(__SSE2__)
  // Four at a time, with the same operations in the same order as the scalar form below.
  const __m128 q = _mm_set1_ps(qy), zero = _mm_setzero_ps();
  for (; j + 4 <= m; j += 4) {
    const __m128 y = _mm_loadu_ps(ys + j), h = _mm_loadu_ps(hs + j);
    const __m128 lo = _mm_sub_ps(y, h), hi = _mm_add_ps(y, h);
    // qy < lo ? lo : (qy > hi ? hi : qy)
    const __m128 upper = _mm_or_ps(_mm_and_ps(_mm_cmpgt_ps(q, hi), hi), _mm_andnot_ps(_mm_cmpgt_ps(q, hi), q));
    const __m128 below = _mm_cmplt_ps(q, lo);
    const __m128 clamped = _mm_or_ps(_mm_and_ps(below, lo), _mm_andnot_ps(below, upper));
    const __m128 point = _mm_cmplt_ps(h, zero);
    const __m128 nearest = _mm_or_ps(_mm_and_ps(point, y), _mm_andnot_ps(point, clamped));
    const __m128 dy = _mm_sub_ps(q, nearest);
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(dx2 + j), _mm_mul_ps(dy, dy)), _mm_loadu_ps(dz2 + j));
    const __m128 e = _mm_sub_ps(_mm_sqrt_ps(sum), _mm_loadu_ps(ss + j));
    const __m128 d = _mm_and_ps(_mm_cmplt_ps(zero, e), e);  // 0 < e ? e : 0
    const __m128 broken = _mm_or_ps(_mm_cmpunord_ps(y, y), _mm_cmpunord_ps(h, h));
    _mm_storeu_ps(out + j, _mm_or_ps(_mm_and_ps(broken, hi), _mm_andnot_ps(broken, d)));
  }
#endif
  for (; j < m; ++j) {
    const float y = ys[j], h = hs[j];
    const float nearest = h < 0.0f ? y : Mathf::Clamp(qy, y - h, y + h);
    const float dy = qy - nearest;
    const float d = std::max(0.0f, std::sqrt(dx2[j] + dy * dy + dz2[j]) - ss[j]);
    out[j] = std::isnan(y) || std::isnan(h) ? y + h : d;
  }
}

// Orders keys[0, n) into sorted[0, n), given each key's bucket (by distance, so buckets never invert
// two keys) and bucket sizes in ends[]: placed by bucket, bucket b then ends at ends[b] and begins where
// the one before ends. With more buckets than keys an insertion sort rarely has anything to move.
void PlaceByBucket(OverlapScratch& s, size_t n, size_t buckets) {
  uint32_t* ends = s.ends.data();
  uint32_t sum = 0;  // in a register: a chain through memory would wait on a store every bucket
  for (size_t b = 0; b < buckets; ++b) {
    const uint32_t size = ends[b];
    ends[b] = sum;
    sum += size;
  }
  uint64_t* out = s.sorted.data();
  const uint32_t* bucket = s.bucket.data();
  const uint64_t* keys = s.keys.data();
  for (size_t i = 0; i < n; ++i) out[ends[bucket[i]]++] = keys[i];
}

// One pass that carries the larger of two neighbours forward, without a branch: most buckets hold one or
// two keys, so it leaves an insertion sort little to move (and few mispredicted loop exits).
void SwapNeighbours(uint64_t* out, size_t n) {
  if (n < 2) return;
  uint64_t carry = out[0];
  for (size_t i = 1; i < n; ++i) {
    const uint64_t b = out[i];
    out[i - 1] = carry < b ? carry : b;
    carry = carry < b ? b : carry;
  }
  out[n - 1] = carry;
}

void InsertionSort(uint64_t* out, size_t lo, size_t hi) {
  for (size_t i = lo + 1; i < hi; ++i) {
    const uint64_t k = out[i];
    size_t j = i;
    for (; j > lo && out[j - 1] > k; --j) out[j] = out[j - 1];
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
// in ends[0, buckets).
struct Gathered {
  size_t hits = 0, buckets = 1;
};

Gathered Gather(OverlapScratch& s, PhysicsWorld& w, Vector3 center, float radius, int layerMask,
                QueryTriggerInteraction triggers, int skipGroup) {
  const bool seeTriggers = SeesTriggers(w, triggers);
  const float paddedRadius = std::max(radius * kReachPad, 1e-15f);
  Collider* const* colliders = w.colliders().data();
  GameObject* const* objects = w.colliderObjects().data();
  const size_t n = w.colliders().size();
  s.Reserve(n);
  uint32_t* candidates = s.candidates.data();
  // No group is numbered -1: 0 passes over nothing.
  const int skip = skipGroup > 0 ? skipGroup : -1;

  // The index narrows the field to a band around the centre, with each kept collider's shape baked as it
  // stands now; a cheap cut over that band, then exact distances for the few left. Near or far is about
  // one in three for a unit: written every time and kept by advancing the count, it costs no mispredicted
  // branch. Colliders the index does not keep are measured through their world shape.
  const ColliderIndex::Band band = w.SphereBand(center.x, paddedRadius);
  auto filtered = [&](uint32_t i) {
    return InMask(layerMask, objects[i]->layer) && (seeTriggers || !colliders[i]->isTrigger);
  };
  float* dx2 = s.dx2.data();
  float* dz2 = s.dz2.data();
  float* ys = s.y.data();
  float* hs = s.halfCore.data();
  float* ss = s.surface.data();
  size_t m = 0;
  for (const KeptCollider* k = band.begin; k != band.end; ++k) {
    const uint32_t i = k->reg;
    if (k->group == skip || !filtered(i)) continue;
    const float dx = center.x - k->x, dz = center.z - k->z;
    const float sx = dx * dx, sz = dz * dz, reach = paddedRadius + k->surface * kReachPad;
    candidates[m] = i;
    dx2[m] = sx;
    dz2[m] = sz;
    ys[m] = k->y;
    hs[m] = k->halfCore;
    ss[m] = k->surface;
    m += sx + sz <= reach * reach;
  }
  KeptDistances(s, m, center.y);
  float* distance = s.distance.data();
  for (const uint32_t i : *band.aside) {
    if (colliders[i]->queryGroup() == skip || !filtered(i)) continue;
    float d;
    candidates[m] = i;
    distance[m++] = GeneralDistance(*colliders[i], center, radius, d) ? d : std::numeric_limits<float>::quiet_NaN();
  }

  // Keys go to buckets by squared distance (a ring's share of the hits grows with its radius), two
  // buckets a candidate, counted as they are made.
  Gathered g;
  g.buckets = std::clamp<size_t>(2 * m, 1, 4096);
  s.ends.assign(g.buckets, 0);
  const float top = static_cast<float>(g.buckets - 1);
  const float toBucket = radius > 0.0f ? top / radius : 0.0f;
  uint64_t* keys = s.keys.data();
  uint32_t* bucket = s.bucket.data();
  uint32_t* sizes = s.ends.data();
  size_t hits = 0;
  for (size_t k = 0; k < m; ++k) {
    const float d = distance[k];
    const bool within = d <= radius;
    const float f = d * toBucket;
    const auto b = static_cast<uint32_t>(f < top ? f : top);
    keys[hits] = SortKey(d, candidates[k]);
    bucket[hits] = b;
    sizes[b] += within;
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
  const Gathered g = Gather(s, *w, center, radius, layerMask, triggers, 0);
  PlaceByBucket(s, g.hits, g.buckets);
  SwapNeighbours(s.sorted.data(), g.hits);
  InsertionSort(s.sorted.data(), 0, g.hits);
  Collider* const* colliders = w->colliders().data();
  results.resize(g.hits);
  for (size_t j = 0; j < g.hits; ++j) results[j] = colliders[s.sorted[j] & 0xFFFFFFFFu];
  return static_cast<int>(g.hits);
}

Collider* Physics::OverlapSphereVisit(Vector3 center, float radius, OverlapVisitor visit, void* context,
                                      int layerMask, QueryTriggerInteraction triggers, int skipGroup) {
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

  const Gathered g = Gather(s, *w, center, radius, layerMask, triggers, skipGroup);
  PlaceByBucket(s, g.hits, g.buckets);
  Collider* const* colliders = w->colliders().data();
  // Each bucket is ordered only when the walk reaches it.
  const uint32_t* ends = s.ends.data();
  uint64_t* out = s.sorted.data();
  size_t lo = 0;
  for (size_t b = 0; b < g.buckets && lo < g.hits; ++b) {
    const size_t hi = ends[b];
    if (hi - lo > 1) InsertionSort(out, lo, hi);
    for (size_t i = lo; i < hi; ++i) {
      Collider* c = colliders[out[i] & 0xFFFFFFFFu];
      if (visit(c, context)) return c;
    }
    lo = hi;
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
