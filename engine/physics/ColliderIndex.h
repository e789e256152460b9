#pragma once
// The physics world's index for sphere queries: spheres and character controllers (every unit) sorted by
// query group, then by the x of their world centre, with what the query measures of their shape baked, so
// a query that passes over a group (a unit's own side) never walks it; boxes and capsules are
// kept aside and measured by every query. Transforms tell the index when they change: a kept collider's
// own transform re-bakes it; one above it (a pool holding units), a write to any shape field, a
// registration or a removal rebuild the index at the next query. A layer write only has the layers read
// again (they are baked too, so a query reads no object).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Exact -0 and 0 both count as zero, as == comparisons would; NaN does not.
inline bool AllZero(float a, float b, float c, float d) {
  return ((std::bit_cast<uint32_t>(a) | std::bit_cast<uint32_t>(b) | std::bit_cast<uint32_t>(c) |
           std::bit_cast<uint32_t>(d)) << 1) == 0;
}

// What the bake reads of a root sphere or controller itself; it stays until a shape field is written
// (ShapeEpoch), so a unit that only moved is baked again from its transform alone.
struct KeptShape {
  Vector3 center;
  float radius;
  float height;  // controllers
  bool controller;
  uint8_t group;
};

inline KeptShape ShapeOf(const Collider& c) {
  KeptShape s{};
  s.center = c.center;
  s.controller = c.kind() == Collider::Kind::Controller;
  if (s.controller) {
    auto& cc = static_cast<const CharacterController&>(c);
    s.radius = cc.radius;
    s.height = cc.height;
  } else {
    s.radius = static_cast<const SphereCollider&>(c).radius;
  }
  s.group = c.queryGroup();
  return s;
}

// The world position of a root collider's centre when its transform is turned off the up axis.
[[gnu::noinline]] inline Vector3 TurnedCenter(Vector3 center, const Transform& t) {
  return t.localPosition() + t.localRotation() * Vector3::Scale(center, t.localScale());
}

// What a sphere query needs of a kept collider, baked when it last changed: its world centre, its
// surface radius and the half length of its vertical core (0 for a sphere, whose core is its centre).
struct KeptCollider {
  float x, y, z;
  float surface;
  float halfCore;
  uint32_t reg;  // registry index
  uint8_t group;  // the collider's query group
};

// The world centre of a root sphere or controller, its surface radius and core, as its worldShape()
// gives them.
inline KeptCollider BakeKept(const KeptShape& shape, const Transform& t, uint32_t reg) {
  KeptCollider k{};
  const Vector3 scale = t.localScale();
  const Vector3 local = shape.center;
  const float sx = local.x * scale.x, sz = local.z * scale.z;
  const Quaternion rot = t.localRotation();
  // Units turn only about the up axis, which leaves a centre straight above the origin where it is.
  Vector3 center;
  if (AllZero(sx, sz, rot.x, rot.z)) [[likely]] {
    const Vector3 p = t.localPosition();
    center = {p.x + sx, p.y + local.y * scale.y, p.z + sz};
  } else {
    center = TurnedCenter(local, t);
  }
  k.x = center.x;
  k.y = center.y;
  k.z = center.z;
  if (shape.controller) [[likely]] {
    k.surface = std::fabs(shape.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    k.halfCore = std::max(0.5f * std::fabs(shape.height) * std::fabs(scale.y), k.surface) - k.surface;
  } else {
    k.surface = std::fabs(shape.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    k.halfCore = 0.0f;
  }
  k.reg = reg;
  k.group = shape.group;
  return k;
}

class ColliderIndex : public TransformWatcher {
 public:
  ColliderIndex() = default;
  ColliderIndex(const ColliderIndex&) = delete;
  ColliderIndex& operator=(const ColliderIndex&) = delete;
  ~ColliderIndex() = default;

  // Stops watching the registry's transforms (the world is going).
  void Release(const std::vector<Collider*>& registry);
  // The registry changed (a collider came or left): `leaving`, when given, is about to go.
  void RegistryChanged(Collider* leaving);

  // The kept colliders column by column, by group and then in ascending x (then registry index), so a
  // query reads each measure of four neighbours at once.
  struct Columns {
    std::vector<float> x, y, z, surface, halfCore;
    std::vector<uint32_t> reg;       // registry index
    std::vector<uint8_t> group;      // query group
    std::vector<uint32_t> layerBit;  // 1 << the object's layer; 0 for a layer no mask can name
  };
  struct Range {
    size_t begin, end;
  };
  struct Band {
    const Columns* kept;
    const Range* ranges;  // kept colliders whose reach may cross the band, a range a group
    size_t count;
    const std::vector<uint32_t>* aside;  // registry indices of the colliders not kept, for every query
  };
  // Brings the index up to date, then the kept colliders that may lie within `reach` of the plane x = `x`,
  // leaving out group `skipGroup` (-1 leaves out none). The ranges stay valid until the next call.
  Band Near(const std::vector<Collider*>& registry, float x, float reach, int skipGroup);

  void TransformChanged(Transform& t) override;
  void TransformReplaced(Transform& from, Transform& to) override;

 private:
  void Sync(const std::vector<Collider*>& registry);
  void Rebuild(const std::vector<Collider*>& registry);
  // False when the collider can no longer be kept (it turned child, or its shape is not finite).
  // `t` is the collider's own transform.
  bool Rebake(const std::vector<Collider*>& registry, uint32_t slot, const Transform& t);
  void Put(uint32_t slot, const KeptCollider& k);
  bool Before(uint32_t a, uint32_t b) const;
  void SwapSlots(uint32_t a, uint32_t b);
  void ReadLayers(const std::vector<Collider*>& registry);

  Columns entries_;                    // by group, ascending x, then registry index
  std::vector<uint8_t> groups_;        // the groups present, ascending
  std::vector<Range> segments_;        // each group's entries, as groups_
  std::vector<Range> near_;            // what Near gives, a range a group
  std::vector<KeptCollider> build_;    // a rebuild's entries before they go to columns
  std::vector<uint32_t> slotOf_;       // registry index → entry, or kAside
  std::vector<uint32_t> aside_;        // registry indices measured by every query
  std::vector<uint32_t> next_;         // registry index → 1 + the next kept one on its transform, or 0
  std::vector<Transform*> moved_;      // watched transforms changed since the last sync
  std::vector<const Transform*> parentOf_;  // registry index → the parent it was baked under
  std::vector<KeptShape> shapeOf_;          // registry index → its shape at the last rebuild (roots)
  float maxReach_ = 0.0f;
  uint64_t epoch_ = 0;
  uint64_t layers_ = 0;  // LayerValue::Version() when the layers were last read
  bool stale_ = true;
};

}  // namespace engine
