#pragma once
// A flat navigation mesh made of axis-aligned rectangles on the x-z plane (each at its own height),
// contributed by the enabled NavMeshSurface components of the current engine. Paths run straight
// when the segment stays on the mesh, otherwise through the overlaps between rectangles.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

class NavMeshSurface;
class NavMeshAgent;

// std::hypot on floats, inline: for finite sides glibc's hypotf is this very sum of exact double
// squares, rooted and rounded once; anything else goes to it.
inline float NavFlatLength(float dx, float dz) {
  if (!std::isfinite(dx) || !std::isfinite(dz)) [[unlikely]] return std::hypot(dx, dz);
  const double x = dx, z = dz;
  return static_cast<float>(std::sqrt(x * x + z * z));
}

struct NavMeshHit {
  Vector3 position;
  Vector3 normal = Vector3::up();
  float distance = Mathf::Infinity;
  bool hit = false;
};

struct NavRect {
  float xMin = 0, zMin = 0, xMax = 0, zMax = 0;
  float y = 0;
};

class NavMesh {
 public:
  // The mesh point nearest to `source` (3-D distance) when it lies within maxDistance.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
  // A point drawn uniformly over the mesh's area; false when there is no mesh.
  static bool RandomPoint(RandomStream& stream, Vector3& result);
  static bool HasMesh();
  // Every rectangle of the mesh now, surfaces in enable order.
  static std::vector<NavRect> Rects();
};

// Per-engine navigation state: surfaces and agents, with agent simulation in the Animators phase
// (after Update, where units read desired velocities and reset simulated positions).
class NavMeshWorld : public EngineSystem {
 public:
  static NavMeshWorld* Current();

  void Tick() override;

  void AddSurface(NavMeshSurface* s);
  void RemoveSurface(NavMeshSurface* s);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);

  std::vector<NavRect> Rects() const;
  // The same, into `out` (cleared first), for callers that keep a buffer.
  void CollectRects(std::vector<NavRect>& out) const;
  // The rectangles now, surfaces in enable order. Kept between queries and built again only when a
  // surface comes or goes, moves or changes its areas; each query checks the surfaces' poses and areas.
  const std::vector<NavRect>& Mesh() const {
    if (!MeshCurrent()) [[unlikely]] BuildMesh();
    return rects_;
  }
  // Changes whenever the mesh is built again; never the same for two builds, in any engine.
  uint64_t meshVersion() const {
    Mesh();
    return meshVersion_;
  }
  // The version of the mesh the last query read, without checking the surfaces again.
  uint64_t lastMeshVersion() const { return meshVersion_; }

  // NavMesh::SamplePosition on this world's mesh.
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) const;

  struct Plan {
    Vector3 corner;  // the next point to head for
    float length = 0;  // along the whole path
    bool found = false;
  };
  // From `from` to `to`, both on the mesh.
  Plan PlanPath(Vector3 from, Vector3 to) const;

 private:
  friend class NavMeshAgent;

  struct SurfaceSeen;
  // Inline: every agent query checks; the usual answer is one surface, unmoved and unchanged.
  bool MeshCurrent() const {
    if (builtVersion_ != version_ || seen_.size() != surfaces_.size()) [[unlikely]] return false;
    for (size_t i = 0; i < seen_.size(); ++i) {
      SurfaceSeen& k = seen_[i];
      if (surfaces_[i].GetObject() != k.object) [[unlikely]] return false;
      if (!k.object) continue;
      const Transform* t = k.owner->transform();
      if (t != k.transform || t->poseVersion() != k.poseVersion) [[unlikely]]
        if (!OriginHolds(k)) return false;
      if (k.areas->size() != k.areaCount) [[unlikely]] return false;
      for (size_t a = 0; a < k.areaCount; ++a)
        if (!SameAreaBits((*k.areas)[a], seenAreas_[k.firstArea + a])) [[unlikely]] return false;
    }
    return true;
  }
  // The surface's transform moved (or is another now): whether its origin is still the one seen.
  bool OriginHolds(SurfaceSeen& k) const;
  static bool SameAreaBits(const Rect& a, const Rect& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.width) == std::bit_cast<uint32_t>(b.width) &&
           std::bit_cast<uint32_t>(a.height) == std::bit_cast<uint32_t>(b.height);
  }
  void BuildMesh() const;
  // Queries on the mesh as last checked, for a caller that has just called Mesh() and run nothing
  // since that could move a surface: an agent asks several times a frame.
  bool SampleKept(Vector3 source, NavMeshHit& hit, float maxDistance) const;
  Plan PlanKept(Vector3 from, Vector3 to) const {
    Plan plan;
    PlanKeptInto(from, to, plan);
    return plan;
  }
  // The same into `plan` (reset first), for a caller that keeps it.
  void PlanKeptInto(Vector3 from, Vector3 to, Plan& plan) const;

  std::vector<Handle<NavMeshSurface>> surfaces_;
  std::vector<Handle<NavMeshAgent>> agents_;
  int version_ = 0;  // of the surface list

  // What the kept mesh was built from, one entry a surface, to tell when it no longer holds.
  struct SurfaceSeen {
    const NavMeshSurface* surface = nullptr;
    const Object* object = nullptr;  // the same surface, as its handle resolves
    const GameObject* owner = nullptr;
    const std::vector<Rect>* areas = nullptr;  // the surface's own, read in place
    Vector3 origin;
    // The transform origin was read from and its pose version then: while both hold, so does origin.
    const Transform* transform = nullptr;
    uint32_t poseVersion = 0;
    size_t firstArea = 0, areaCount = 0;  // in seenAreas_
  };
  mutable std::vector<SurfaceSeen> seen_;
  mutable std::vector<Rect> seenAreas_;
  mutable int builtVersion_ = -1;
  mutable uint64_t meshVersion_ = 0;
  mutable std::vector<NavRect> rects_;
  // The centre of every overlap between two rectangles, pairs in order: the planner's waypoints.
  mutable std::vector<Vector3> overlaps_;
};

}  // namespace engine
