#pragma once
// A flat navigation mesh made of axis-aligned rectangles on the x-z plane (each at its own height),
// contributed by the enabled NavMeshSurface components of the current engine. Paths run straight
// when the segment stays on the mesh, otherwise through the overlaps between rectangles.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class NavMeshSurface;
class NavMeshAgent;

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
  // Changes whenever a surface is added or removed.
  int version() const { return version_; }

  struct Plan {
    Vector3 corner;  // the next point to head for
    float length = 0;  // along the whole path
    bool found = false;
  };
  // From `from` to `to`, both on the mesh.
  Plan PlanPath(Vector3 from, Vector3 to) const;

 private:
  std::vector<Handle<NavMeshSurface>> surfaces_;
  std::vector<Handle<NavMeshAgent>> agents_;
  int version_ = 0;
};

}  // namespace engine
