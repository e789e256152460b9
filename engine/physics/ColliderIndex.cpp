#include "engine/physics/ColliderIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

constexpr uint32_t kAside = 0xFFFFFFFFu;

// The watcher word of a transform above a kept collider: any change to it rebuilds the index, since it
// moves everything below.
void* const kAncestor = reinterpret_cast<void*>(~static_cast<uintptr_t>(0));

bool Finite(const KeptCollider& k) {
  return std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.z) && std::isfinite(k.surface) &&
         std::isfinite(k.halfCore);
}

bool KeptBefore(const KeptCollider& a, const KeptCollider& b) {
  if (a.group != b.group) return a.group < b.group;
  return a.x < b.x || (a.x == b.x && a.reg < b.reg);
}

uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

bool KeptKind(const Collider& c) { return c.kind() <= Collider::Kind::Controller; }

void* Tag(uint32_t reg) { return reinterpret_cast<void*>(static_cast<uintptr_t>(reg) + 1); }
uint32_t Untag(void* tag) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tag)); }  // 1 + reg, 0 none

// A root collider is baked from its local values; one below a parent from its world shape, whose
// vertical core (a controller stays upright) and surface radius are what a sphere query measures.
KeptCollider Bake(const Collider& c, const Transform& t, uint32_t reg) {
  if (!t.parent()) return BakeKept(ShapeOf(c), t, reg);
  const WorldShape s = c.worldShape();
  KeptCollider k{};
  k.x = s.center.x;
  k.y = s.center.y;
  k.z = s.center.z;
  k.surface = s.radius;
  // A core upside down has no length: its nearest point is its centre, as a sphere's (not-a-number stays,
  // for Finite to refuse).
  const float half = s.kind == WorldShape::Kind::Sphere ? 0.0f : 0.5f * (s.segmentA.y - s.segmentB.y);
  k.halfCore = half < 0.0f ? 0.0f : half;
  k.reg = reg;
  k.group = c.queryGroup();
  return k;
}

void Unwatch(Transform* t, const TransformWatcher* self) {
  for (; t; t = t->parent())
    if (t->watcher() == self) t->SetWatcher(nullptr, nullptr);
}

}  // namespace

void ColliderIndex::Release(const std::vector<Collider*>& registry) {
  for (Collider* c : registry) Unwatch(c->gameObject()->transform(), this);
  stale_ = true;
}

void ColliderIndex::RegistryChanged(Collider* leaving) {
  stale_ = true;
  if (!leaving) return;
  Transform* t = leaving->gameObject()->transform();
  if (t && t->watcher() == this) t->SetWatcher(nullptr, nullptr);
}

void ColliderIndex::TransformChanged(Transform& t) {
  if (t.watcherData() == kAncestor) {
    stale_ = true;
  } else {
    moved_.push_back(&t);
  }
}

void ColliderIndex::TransformReplaced(Transform& from, Transform&) {
  from.SetWatcher(nullptr, nullptr);
  stale_ = true;
}

void ColliderIndex::Rebuild(const std::vector<Collider*>& registry) {
  const auto n = static_cast<uint32_t>(registry.size());
  for (Collider* c : registry) Unwatch(c->gameObject()->transform(), this);
  build_.clear();
  aside_.clear();
  moved_.clear();
  slotOf_.assign(n, kAside);
  next_.assign(n, 0);
  parentOf_.assign(n, nullptr);
  shapeOf_.resize(n);
  maxReach_ = 0.0f;
  auto ours = [this](const Transform* t) { return t->watcher() == nullptr || t->watcher() == this; };
  for (uint32_t i = 0; i < n; ++i) {
    const Collider& c = *registry[i];
    Transform* t = c.gameObject()->transform();
    bool keep = KeptKind(c) && ours(t);
    for (Transform* a = t->parent(); keep && a; a = a->parent()) keep = ours(a);
    const KeptCollider k = keep ? Bake(c, *t, i) : KeptCollider{};
    if (!keep || !Finite(k)) {
      aside_.push_back(i);
      continue;
    }
    build_.push_back(k);
    maxReach_ = std::max(maxReach_, k.surface);
    parentOf_[i] = t->parent();
    if (!t->parent()) shapeOf_[i] = ShapeOf(c);
    for (Transform* a = t->parent(); a; a = a->parent()) a->SetWatcher(this, kAncestor);
    // Chain the transform's kept colliders through its watcher word, unless it is above another.
    if (t->watcherData() == kAncestor) continue;
    next_[i] = t->watcher() == this ? Untag(t->watcherData()) : 0;
    t->SetWatcher(this, Tag(i));
  }
  std::sort(build_.begin(), build_.end(), KeptBefore);
  const size_t m = build_.size();
  for (auto* v : {&entries_.x, &entries_.y, &entries_.z, &entries_.surface, &entries_.halfCore}) v->resize(m);
  entries_.reg.resize(m);
  entries_.group.resize(m);
  entries_.layerBit.resize(m);
  groups_.clear();
  segments_.clear();
  for (uint32_t s = 0; s < m; ++s) {
    Put(s, build_[s]);
    slotOf_[build_[s].reg] = s;
    if (segments_.empty() || groups_.back() != build_[s].group) {
      groups_.push_back(build_[s].group);
      segments_.push_back({s, s});
    }
    segments_.back().end = s + 1;
  }
  near_.resize(segments_.size());
  ReadLayers(registry);
  epoch_ = ShapeEpoch::Now();
  stale_ = false;
}

void ColliderIndex::Put(uint32_t slot, const KeptCollider& k) {
  entries_.x[slot] = k.x;
  entries_.y[slot] = k.y;
  entries_.z[slot] = k.z;
  entries_.surface[slot] = k.surface;
  entries_.halfCore[slot] = k.halfCore;
  entries_.reg[slot] = k.reg;
  entries_.group[slot] = k.group;
}

// Groups only change with a rebuild: an entry walking after a move stops at its group's edge.
bool ColliderIndex::Before(uint32_t a, uint32_t b) const {
  if (entries_.group[a] != entries_.group[b]) return entries_.group[a] < entries_.group[b];
  const float xa = entries_.x[a], xb = entries_.x[b];
  return xa < xb || (xa == xb && entries_.reg[a] < entries_.reg[b]);
}

void ColliderIndex::SwapSlots(uint32_t a, uint32_t b) {
  std::swap(entries_.x[a], entries_.x[b]);
  std::swap(entries_.y[a], entries_.y[b]);
  std::swap(entries_.z[a], entries_.z[b]);
  std::swap(entries_.surface[a], entries_.surface[b]);
  std::swap(entries_.halfCore[a], entries_.halfCore[b]);
  std::swap(entries_.reg[a], entries_.reg[b]);
  std::swap(entries_.group[a], entries_.group[b]);
  std::swap(entries_.layerBit[a], entries_.layerBit[b]);
  slotOf_[entries_.reg[a]] = a;
  slotOf_[entries_.reg[b]] = b;
}

// Layers change without moving anything (and rarely): they are read again in place.
void ColliderIndex::ReadLayers(const std::vector<Collider*>& registry) {
  for (size_t s = 0; s < entries_.reg.size(); ++s)
    entries_.layerBit[s] = LayerBit(registry[entries_.reg[s]]->gameObject()->layer);
  layers_ = LayerValue::Version();
}

bool ColliderIndex::Rebake(const std::vector<Collider*>& registry, uint32_t slot, const Transform& t) {
  const uint32_t reg = entries_.reg[slot];
  // A new parent brings transforms nobody watches yet.
  if (t.parent() != parentOf_[reg]) return false;
  // A root's shape is as it was at the rebuild (a write to it moves the epoch): only the pose is read.
  const KeptCollider k = t.parent() ? Bake(*registry[reg], t, reg) : BakeKept(shapeOf_[reg], t, reg);
  if (!Finite(k)) return false;
  Put(slot, k);
  maxReach_ = std::max(maxReach_, k.surface);
  // Moves are small from one query to the next, so the entry only walks a few places.
  const auto size = static_cast<uint32_t>(entries_.x.size());
  while (slot > 0 && Before(slot, slot - 1)) {
    SwapSlots(slot, slot - 1);
    --slot;
  }
  while (slot + 1 < size && Before(slot + 1, slot)) {
    SwapSlots(slot, slot + 1);
    ++slot;
  }
  slotOf_[reg] = slot;
  return true;
}

void ColliderIndex::Sync(const std::vector<Collider*>& registry) {
  if (stale_ || epoch_ != ShapeEpoch::Now() || slotOf_.size() != registry.size()) {
    Rebuild(registry);
    return;
  }
  for (size_t m = 0; m < moved_.size(); ++m) {
    Transform& t = *moved_[m];
    if (t.watcher() != this) continue;
    for (uint32_t tag = Untag(t.watcherData()); tag != 0; tag = next_[tag - 1]) {
      const uint32_t slot = slotOf_[tag - 1];
      if (slot == kAside || !Rebake(registry, slot, t)) {
        Rebuild(registry);
        return;
      }
    }
    t.Watch();
  }
  moved_.clear();
  if (layers_ != LayerValue::Version()) ReadLayers(registry);
}

ColliderIndex::Band ColliderIndex::Near(const std::vector<Collider*>& registry, float x, float reach, int skipGroup) {
  Sync(registry);
  // A generous margin: the query's own measure decides; the band only has to hold all it could accept.
  const float widest = (reach + maxReach_) * 1.0001f + 1e-4f;
  const float* xs = entries_.x.data();
  size_t count = 0;
  for (size_t g = 0; g < segments_.size(); ++g) {
    if (groups_[g] == skipGroup) continue;
    const float* first = std::lower_bound(xs + segments_[g].begin, xs + segments_[g].end, x - widest);
    const float* last = std::upper_bound(first, xs + segments_[g].end, x + widest);
    if (first != last) near_[count++] = {static_cast<size_t>(first - xs), static_cast<size_t>(last - xs)};
  }
  return {&entries_, near_.data(), count, &aside_};
}

}  // namespace engine
