#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(NavMeshWorld, FramePhase::Animators);

namespace {

constexpr float kEdge = 1e-4f;  // rectangles that touch within this join

Vector3 NearestOn(const NavRect& r, Vector3 p) {
  return {Mathf::Clamp(p.x, r.xMin, r.xMax), r.y, Mathf::Clamp(p.z, r.zMin, r.zMax)};
}

// Whether the x-z segment a→b lies on the union of the rectangles.
bool SegmentOnMesh(Vector3 a, Vector3 b, const std::vector<NavRect>& rects) {
  thread_local std::vector<std::pair<float, float>> spans;  // kept: plans allocate nothing once grown
  spans.clear();
  const float dx = b.x - a.x, dz = b.z - a.z;
  for (const NavRect& r : rects) {
    float t0 = 0.0f, t1 = 1.0f;
    auto clip = [&](float o, float d, float lo, float hi) {
      lo -= kEdge;
      hi += kEdge;
      if (std::fabs(d) < 1e-9f) return o >= lo && o <= hi;
      float u = (lo - o) / d, v = (hi - o) / d;
      if (u > v) std::swap(u, v);
      t0 = std::max(t0, u);
      t1 = std::min(t1, v);
      return t0 <= t1;
    };
    if (clip(a.x, dx, r.xMin, r.xMax) && clip(a.z, dz, r.zMin, r.zMax)) spans.emplace_back(t0, t1);
  }
  std::sort(spans.begin(), spans.end());
  float covered = 0.0f;
  for (auto [lo, hi] : spans) {
    if (lo > covered + 1e-6f) return false;
    covered = std::max(covered, hi);
    if (covered >= 1.0f) return true;
  }
  return covered >= 1.0f;
}

float Flat(Vector3 a, Vector3 b) { return NavFlatLength(b.x - a.x, b.z - a.z); }

// Bit for bit: a signed zero or a NaN moved is a change too, so a kept mesh is always the one built now.
bool SameMeshBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameMeshBits(Vector3 a, Vector3 b) { return SameMeshBits(a.x, b.x) && SameMeshBits(a.y, b.y) && SameMeshBits(a.z, b.z); }

// Shared by every world, so a version never names two different meshes.
std::atomic<uint64_t> gNavMeshBuilds{0};

}  // namespace

NavMeshWorld* NavMeshWorld::Current() {
  return Engine::HasCurrent() ? &Engine::Current().System<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::AddSurface(NavMeshSurface* s) {
  for (auto& h : surfaces_)
    if (h == s) return;
  surfaces_.emplace_back(s);
  ++version_;
}

void NavMeshWorld::RemoveSurface(NavMeshSurface* s) {
  std::erase_if(surfaces_, [&](const Handle<NavMeshSurface>& h) { return h == s || !h; });
  ++version_;
}

void NavMeshWorld::AddAgent(NavMeshAgent* a) {
  for (auto& h : agents_)
    if (h == a) return;
  agents_.emplace_back(a);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent* a) {
  // Marked now, compacted at the next tick, so removal during a tick is safe.
  for (auto& h : agents_)
    if (h == a) h = nullptr;
}

std::vector<NavRect> NavMeshWorld::Rects() const { return Mesh(); }

void NavMeshWorld::CollectRects(std::vector<NavRect>& out) const { out = Mesh(); }

bool NavMeshWorld::OriginHolds(SurfaceSeen& k) const {
  const Transform* t = k.owner->transform();
  // Moved, perhaps back where it was: the mesh holds if the origin is the same.
  if (!SameMeshBits(t->position(), k.origin)) return false;
  k.transform = t;
  k.poseVersion = t->poseVersion();
  return true;
}

void NavMeshWorld::BuildMesh() const {
  rects_.clear();
  seen_.clear();
  seenAreas_.clear();
  for (auto& h : surfaces_) {
    SurfaceSeen k;
    k.surface = h.Get();
    k.object = h.GetObject();
    if (k.surface) {
      k.owner = k.surface->gameObject();
      k.areas = &k.surface->areas;
      k.transform = k.surface->transform();
      k.origin = k.transform->position();
      k.poseVersion = k.transform->poseVersion();
      k.firstArea = seenAreas_.size();
      k.areaCount = k.surface->areas.size();
      seenAreas_.insert(seenAreas_.end(), k.surface->areas.begin(), k.surface->areas.end());
      k.surface->AppendRects(rects_);
    }
    seen_.push_back(k);
  }
  overlaps_.clear();
  for (size_t i = 0; i < rects_.size(); ++i)
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      const NavRect &a = rects_[i], &b = rects_[j];
      float x0 = std::max(a.xMin, b.xMin), x1 = std::min(a.xMax, b.xMax);
      float z0 = std::max(a.zMin, b.zMin), z1 = std::min(a.zMax, b.zMax);
      if (x0 > x1 + kEdge || z0 > z1 + kEdge) continue;
      overlaps_.push_back({(x0 + x1) * 0.5f, std::max(a.y, b.y), (z0 + z1) * 0.5f});
    }
  builtVersion_ = version_;
  meshVersion_ = ++gNavMeshBuilds;
}

NavMeshWorld::Plan NavMeshWorld::PlanPath(Vector3 from, Vector3 to) const {
  Mesh();
  return PlanKept(from, to);
}

void NavMeshWorld::PlanKeptInto(Vector3 from, Vector3 to, Plan& plan) const {
  plan = Plan{};
  const std::vector<NavRect>& rects = rects_;
  if (rects.empty()) return;
  // Both ends in one rectangle: the segment test would find it covered, so skip its clipping.
  bool oneRect = false;
  for (const NavRect& r : rects)
    if (from.x >= r.xMin && from.x <= r.xMax && from.z >= r.zMin && from.z <= r.zMax && to.x >= r.xMin &&
        to.x <= r.xMax && to.z >= r.zMin && to.z <= r.zMax) {
      oneRect = true;
      break;
    }
  if (oneRect || SegmentOnMesh(from, to, rects)) {
    plan.corner = to;
    plan.length = Flat(from, to);
    plan.found = true;
    return;
  }
  // Nodes: start, goal, then the centre of every overlap between two rectangles.
  // Scratch kept between plans: planning allocates nothing once it has grown.
  thread_local std::vector<Vector3> nodes;
  thread_local std::vector<float> dist;
  thread_local std::vector<int> prev;
  thread_local std::vector<char> done;
  nodes.assign({from, to});
  nodes.insert(nodes.end(), overlaps_.begin(), overlaps_.end());
  const size_t n = nodes.size();
  dist.assign(n, std::numeric_limits<float>::infinity());
  prev.assign(n, -1);
  done.assign(n, 0);
  dist[0] = 0.0f;
  for (size_t iter = 0; iter < n; ++iter) {
    int u = -1;
    for (size_t k = 0; k < n; ++k)
      if (!done[k] && (u < 0 || dist[k] < dist[static_cast<size_t>(u)])) u = static_cast<int>(k);
    if (u < 0 || dist[static_cast<size_t>(u)] == std::numeric_limits<float>::infinity()) break;
    done[static_cast<size_t>(u)] = 1;
    if (u == 1) break;
    for (size_t v = 0; v < n; ++v) {
      if (done[v]) continue;
      float w = Flat(nodes[static_cast<size_t>(u)], nodes[v]);
      if (dist[static_cast<size_t>(u)] + w < dist[v] && SegmentOnMesh(nodes[static_cast<size_t>(u)], nodes[v], rects)) {
        dist[v] = dist[static_cast<size_t>(u)] + w;
        prev[v] = u;
      }
    }
  }
  if (prev[1] < 0) return;
  int step = 1;
  while (prev[static_cast<size_t>(step)] != 0) step = prev[static_cast<size_t>(step)];
  plan.corner = nodes[static_cast<size_t>(step)];
  plan.length = dist[1];
  plan.found = true;
}

void NavMeshWorld::Tick() {
  std::erase_if(agents_, [](const Handle<NavMeshAgent>& h) { return !h; });
  const float dt = static_cast<float>(Time::deltaTime());
  if (dt <= 0.0f) return;
  // Agents never move surfaces: one check of the mesh serves the whole pass.
  Mesh();
  // Agents lie scattered in memory and each step is short: ask early for the agent, then its object,
  // then its transform, each once the one before has had a step to arrive.
  const size_t n = agents_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 3 < n)
      if (const NavMeshAgent* a3 = agents_[i + 3].Get()) __builtin_prefetch(a3);
    if (i + 2 < n)
      if (const NavMeshAgent* a2 = agents_[i + 2].Get()) __builtin_prefetch(a2->gameObject());
    if (i + 1 < n)
      if (const NavMeshAgent* a1 = agents_[i + 1].Get())
        if (const GameObject* go = a1->gameObject()) __builtin_prefetch(go->transform());
    if (NavMeshAgent* a = agents_[i].Get()) a->SimulateKept(dt, this);
  }
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit{};
  NavMeshWorld* w = NavMeshWorld::Current();
  return w && w->SamplePosition(source, hit, maxDistance);
}

bool NavMeshWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) const {
  Mesh();
  return SampleKept(source, hit, maxDistance);
}

bool NavMeshWorld::SampleKept(Vector3 source, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  if (!(maxDistance >= 0.0f)) return false;
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestPoint;
  for (const NavRect& r : rects_) {
    Vector3 q = NearestOn(r, source);
    const Vector3 gap = q - source;
    if (gap.x == 0.0f && gap.y == 0.0f && gap.z == 0.0f) {
      // The distance is exactly zero (no root needed) and no later rectangle can come nearer.
      if (0.0f < best) bestPoint = q;
      best = 0.0f;
      break;
    }
    float d = gap.magnitude();
    if (d < best) {
      best = d;
      bestPoint = q;
    }
  }
  if (best > maxDistance) return false;
  hit.position = bestPoint;
  hit.distance = best;
  hit.hit = true;
  return true;
}

bool NavMesh::RandomPoint(RandomStream& stream, Vector3& result) {
  NavMeshWorld* w = NavMeshWorld::Current();
  if (!w) return false;
  const std::vector<NavRect>& rects = w->Mesh();
  float total = 0.0f;
  for (const NavRect& r : rects) total += (r.xMax - r.xMin) * (r.zMax - r.zMin);
  if (rects.empty()) return false;
  float pick = stream.value() * total;
  const NavRect* chosen = &rects.back();
  for (const NavRect& r : rects) {
    float a = (r.xMax - r.xMin) * (r.zMax - r.zMin);
    if (pick <= a) {
      chosen = &r;
      break;
    }
    pick -= a;
  }
  result = {Mathf::Lerp(chosen->xMin, chosen->xMax, stream.value()), chosen->y,
            Mathf::Lerp(chosen->zMin, chosen->zMax, stream.value())};
  return true;
}

bool NavMesh::HasMesh() {
  NavMeshWorld* w = NavMeshWorld::Current();
  return w && !w->Mesh().empty();
}

std::vector<NavRect> NavMesh::Rects() {
  NavMeshWorld* w = NavMeshWorld::Current();
  return w ? w->Rects() : std::vector<NavRect>{};
}

}  // namespace engine
