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
float DistanceOf(uint64_t key) { return std::bit_cast<float>(static_cast<uint32_t>(key >> 32)); }

// One query's working arrays, kept per thread so a query allocates nothing once they have grown.
// A query never runs game code, so nothing re-enters them.
struct OverlapScratch {
  std::vector<uint64_t> keys, sorted;  // a hit's distance and registry index (SortKey)
  std::vector<uint32_t> bucket, rank, place;
  // Bucket sizes counted in two tables, even keys in ends[1, buckets], odd ones in oddSizes: consecutive
  // keys then never wait on each other's count. ends[b + 1] becomes where bucket b ends, ends[0] = 0.
  std::vector<uint32_t> ends, oddSizes;

  void Reserve(size_t n) {
    if (keys.size() >= n) return;
    keys.resize(n);
    sorted.resize(n);
    bucket.resize(n);
    rank.resize(n);
    place.resize(n);
  }
};

// The kept colliders of the range [begin, end) that the sphere touches, straight from the index's columns,
// as keys from `count` on; returns the new count. A distance is that of the centre to the
// vertical core's nearest point less the surface radius, 0 inside, as the collider's worldShape() gives
// it: the squares are summed as a magnitude sums them, x, y, z, so results match to the bit. A cheap cut
// on the flat distance comes first, as in the shape tests, so both agree on what they accept; four at a
// time the root is taken anyway, and the padded cut could not reject what the exact test accepts.
size_t KeptHits(OverlapScratch& s, const ColliderIndex::Columns& kept, size_t begin, size_t end, Vector3 c,
                float radius, float paddedRadius, int layerMask, size_t count) {
  const float* xs = kept.x.data();
  const float* ys = kept.y.data();
  const float* zs = kept.z.data();
  const float* hs = kept.halfCore.data();
  const float* ss = kept.surface.data();
  const uint32_t* regs = kept.reg.data();
  const uint32_t* bits = kept.layerBit.data();
  uint64_t* keys = s.keys.data();
  size_t j = begin, h = count;
#if defined(__SSE2__)
  // Four at a time, with the same results as the scalar form below. Each lane is written and kept by
  // advancing the count: near or far is too mixed to branch on.
  const __m128 cx = _mm_set1_ps(c.x), cz = _mm_set1_ps(c.z), q = _mm_set1_ps(c.y), zero = _mm_setzero_ps();
  const __m128 r = _mm_set1_ps(radius);
  const __m128i maskv = _mm_set1_epi32(layerMask), zeroi = _mm_setzero_si128();
  for (; j + 4 <= end; j += 4) {
    const __m128 dx = _mm_sub_ps(cx, _mm_loadu_ps(xs + j)), dz = _mm_sub_ps(cz, _mm_loadu_ps(zs + j));
    const __m128 y = _mm_loadu_ps(ys + j), hc = _mm_loadu_ps(hs + j);
    // The clamp as max(lo, min(q, hi)): lo <= hi, and where they differ from Clamp it is in a zero's sign,
    // which the square drops.
    const __m128 nearest = _mm_max_ps(_mm_sub_ps(y, hc), _mm_min_ps(q, _mm_add_ps(y, hc)));
    const __m128 dy = _mm_sub_ps(q, nearest);
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    const __m128 d = _mm_max_ps(_mm_sub_ps(_mm_sqrt_ps(sum), _mm_loadu_ps(ss + j)), zero);  // 0 inside
    const __m128i passed = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + j)), maskv), zeroi);
    const auto lanes = static_cast<unsigned>(_mm_movemask_ps(_mm_andnot_ps(_mm_castsi128_ps(passed), _mm_cmple_ps(d, r))));
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(regs + j));
    const __m128i low = _mm_unpacklo_epi32(four, _mm_castps_si128(d)), high = _mm_unpackhi_epi32(four, _mm_castps_si128(d));
    // In a crowd most fours are all hits: they go out whole.
    if (lanes == 15u) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + h), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + h + 2), high);
      h += 4;
      continue;
    }
    alignas(16) uint64_t made[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(made), low);
    _mm_store_si128(reinterpret_cast<__m128i*>(made + 2), high);
    for (unsigned l = 0; l < 4; ++l) {
      keys[h] = made[l];
      h += (lanes >> l) & 1u;
    }
  }
#endif
  for (; j < end; ++j) {
    if ((bits[j] & static_cast<uint32_t>(layerMask)) == 0) continue;
    const float dx = c.x - xs[j], dz = c.z - zs[j];
    const float sx = dx * dx, sz = dz * dz, reach = paddedRadius + ss[j] * kReachPad;
    if (!(sx + sz <= reach * reach)) continue;
    const float y = ys[j], hc = hs[j];
    const float dy = c.y - Mathf::Clamp(c.y, y - hc, y + hc);
    const float d = std::max(0.0f, std::sqrt(sx + dy * dy + sz) - ss[j]);
    keys[h] = SortKey(d, regs[j]);
    h += d <= radius;
  }
  return h;
}

// The first n bucket sizes zeroed by a plain loop: for a few kilobytes the library's fill starts slowly.
void ZeroSizes(std::vector<uint32_t>& sizes, size_t n) {
  if (sizes.size() < n) sizes.resize(n);
  uint32_t* p = sizes.data();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), zero);
    asm("" : "+r"(p));  // keeps the compiler from making this loop the library call again
  }
#endif
  for (; i < n; ++i) p[i] = 0;
}

// Orders keys[0, n) into sorted[0, n), given each key's bucket (by distance, so buckets never invert
// two keys), bucket sizes in the two tables and each key's rank among its table's: placed by bucket, even
// keys from the bucket's end down, odd ones from its start up; bucket b then ends at ends[b + 1] and
// begins at ends[b]. The ranks keep counters out of this loop, and the places are worked out before any
// key moves: a load behind a store whose place is still being read waits for it, key after key. With
// more buckets than keys an insertion sort rarely has anything to move.
void PlaceByBucket(OverlapScratch& s, size_t n, size_t buckets) {
  uint32_t* ends = s.ends.data() + 1;
  const uint32_t* odd = s.oddSizes.data();
  uint32_t sum = 0;  // in a register: a chain through memory would wait on a store every bucket
  size_t b = 0;
#if defined(__SSE2__)
  // Running sums four buckets at a time.
  __m128i carry = _mm_setzero_si128();
  for (; b + 4 <= buckets; b += 4) {
    __m128i x = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ends + b)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(odd + b)));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 8));
    x = _mm_add_epi32(x, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + b), x);
    carry = _mm_shuffle_epi32(x, 0xFF);
  }
  sum = static_cast<uint32_t>(_mm_cvtsi128_si32(carry));
#endif
  for (; b < buckets; ++b) {
    sum += ends[b] + odd[b];
    ends[b] = sum;
  }
  uint64_t* out = s.sorted.data();
  const uint32_t* bucket = s.bucket.data();
  const uint32_t* rank = s.rank.data();
  const uint64_t* keys = s.keys.data();
  uint32_t* place = s.place.data();
  const uint32_t* starts = s.ends.data();
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    place[i] = ends[bucket[i]] - 1 - rank[i];
    place[i + 1] = starts[bucket[i + 1]] + rank[i + 1];
  }
  if (i < n) place[i] = ends[bucket[i]] - 1 - rank[i];
  for (size_t i = 0; i < n; ++i) out[place[i]] = keys[i];
}

// One pass that carries the larger of two neighbours forward, without a branch: most buckets hold one or
// two keys, so it leaves an insertion sort little to move (and few mispredicted loop exits). The two halves
// carry apart, so that each key waits on the compare before it in its half only.
void SwapNeighbours(uint64_t* out, size_t n) {
  if (n < 2) return;
  const size_t half = n / 2;
  uint64_t low = out[0], high = out[half];
  size_t i = 1;
  for (; i < half; ++i) {
    const uint64_t a = out[i], b = out[half + i];
    out[i - 1] = low < a ? low : a;
    low = low < a ? a : low;
    out[half + i - 1] = high < b ? high : b;
    high = high < b ? b : high;
  }
  out[half - 1] = low;
  for (i += half; i < n; ++i) {
    const uint64_t b = out[i];
    out[i - 1] = high < b ? high : b;
    high = high < b ? b : high;
  }
  out[n - 1] = high;
}

// What an insertion sort tells of where keys land: nothing, for a walk that reads the keys themselves.
struct KeysOnly {
  void Put(size_t, uint64_t) const {}
  void Shift(size_t) const {}
};

// Writes each key's collider where the key lands, so the list is written in the sorting pass.
struct ListOf {
  Collider* const* colliders;
  Collider** results;
  void Put(size_t at, uint64_t key) const { results[at] = colliders[key & 0xFFFFFFFFu]; }
  void Shift(size_t to) const { results[to] = results[to - 1]; }  // one place up
};

// The largest key so far stays in a register: comparing with the one just stored would wait on that store
// at every key, and most keys are already in place.
template <class Landed = KeysOnly>
void InsertionSort(uint64_t* out, size_t lo, size_t hi, Landed landed = {}) {
  if (hi == lo) return;
  uint64_t last = out[lo];
  landed.Put(lo, last);
  for (size_t i = lo + 1; i < hi; ++i) {
    const uint64_t k = out[i];
    if (k >= last) {
      last = k;
      landed.Put(i, k);
      continue;
    }
    size_t j = i;
    out[j] = last;
    landed.Shift(j);
    for (--j; j > lo && out[j - 1] > k; --j) {
      out[j] = out[j - 1];
      landed.Shift(j);
    }
    out[j] = k;
    landed.Put(j, k);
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
// in ends[1, buckets] and oddSizes[0, buckets).
struct Gathered {
  size_t hits = 0, buckets = 1;
};

Gathered Gather(OverlapScratch& s, PhysicsWorld& w, Vector3 center, float radius, int layerMask,
                QueryTriggerInteraction triggers, int skipGroup) {
  const bool seeTriggers = SeesTriggers(w, triggers);
  const float paddedRadius = std::max(radius * kReachPad, 1e-15f);
  Collider* const* colliders = w.colliders().data();
  GameObject* const* objects = w.colliderObjects().data();
  s.Reserve(w.colliders().size());
  uint64_t* keys = s.keys.data();
  // No group is numbered -1: 0 passes over nothing.
  const int skip = skipGroup > 0 ? skipGroup : -1;

  // The index narrows the field to a band around the centre in each group but the one passed over, with
  // each kept collider's shape and layer baked as they stand now. Colliders the index does not keep are
  // measured through their world shape. A hit's key orders it whatever range it came from.
  const ColliderIndex::Band band = w.SphereBand(center.x, paddedRadius, skip);
  size_t hits = 0;
  for (size_t r = 0; r < band.count; ++r)
    hits = KeptHits(s, *band.kept, band.ranges[r].begin, band.ranges[r].end, center, radius, paddedRadius, layerMask, hits);
  if (!seeTriggers) {
    size_t kept = 0;
    for (size_t k = 0; k < hits; ++k) {
      keys[kept] = keys[k];
      kept += !colliders[keys[k] & 0xFFFFFFFFu]->isTrigger;
    }
    hits = kept;
  }
  for (const uint32_t i : *band.aside) {
    if (colliders[i]->queryGroup() == skip || !InMask(layerMask, objects[i]->layer) ||
        (!seeTriggers && colliders[i]->isTrigger))
      continue;
    float d;
    if (!GeneralDistance(*colliders[i], center, radius, d)) continue;
    keys[hits++] = SortKey(d, i);
  }

  // Keys go to buckets by distance, three buckets for two hits, counted as they are made.
  Gathered g;
  g.buckets = std::clamp<size_t>(3 * hits / 2, 1, 4096);
  ZeroSizes(s.ends, g.buckets + 1);
  ZeroSizes(s.oddSizes, g.buckets);
  const float top = static_cast<float>(g.buckets - 1);
  const float toBucket = radius > 0.0f ? top / radius : 0.0f;
  uint32_t* bucket = s.bucket.data();
  uint32_t* rank = s.rank.data();
  uint32_t* evenSizes = s.ends.data() + 1;
  uint32_t* oddSizes = s.oddSizes.data();
  size_t k = 0;
#if defined(__SSE2__)
  // Buckets four at a time from the keys' high halves, their distances, as below.
  const __m128 scale = _mm_set1_ps(toBucket), last = _mm_set1_ps(top);
  for (; k + 4 <= hits; k += 4) {
    const __m128 d = _mm_shuffle_ps(_mm_loadu_ps(reinterpret_cast<const float*>(keys + k)),
                                    _mm_loadu_ps(reinterpret_cast<const float*>(keys + k + 2)), _MM_SHUFFLE(3, 1, 3, 1));
    // min(f, top) is f < top ? f : top, not-a-number included
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bucket + k), _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(d, scale), last)));
  }
#endif
  for (; k < hits; ++k) {
    const float f = DistanceOf(keys[k]) * toBucket;
    bucket[k] = static_cast<uint32_t>(f < top ? f : top);
  }
  for (k = 0; k + 2 <= hits; k += 2) {
    rank[k] = evenSizes[bucket[k]]++;
    rank[k + 1] = oddSizes[bucket[k + 1]]++;
  }
  if (k < hits) rank[k] = evenSizes[bucket[k]]++;
  g.hits = hits;
  return g;
}

bool QueryOk(Vector3 center, float radius) {
  return radius >= 0.0f && !std::isnan(center.x) && !std::isnan(center.y) && !std::isnan(center.z);
}

}  // namespace

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !QueryOk(center, radius)) {
    results.clear();
    return 0;
  }
  thread_local OverlapScratch s;
  const Gathered g = Gather(s, *w, center, radius, layerMask, triggers, 0);
  PlaceByBucket(s, g.hits, g.buckets);
  SwapNeighbours(s.sorted.data(), g.hits);
  // Resized from what it held, not from empty: only the new part is filled before it is written.
  results.resize(g.hits);
  InsertionSort(s.sorted.data(), 0, g.hits, ListOf{w->colliders().data(), results.data()});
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
  const uint32_t* ends = s.ends.data() + 1;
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
