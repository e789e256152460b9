#pragma once
// Path planning for a unit that moves itself: the agent keeps a simulated position on the mesh,
// plans toward its destination and reports the velocity it would like (desiredVelocity). It never
// moves or turns its transform. The simulated position advances each frame by the agent's own
// velocity and is put back on the transform's position when it drifts farther than `radius` from it.
// An agent that is not on the mesh tries again each frame to stand on it where its transform is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;           // world units per second
  float angularSpeed = 120.0f;  // degrees per second; kept for the owner, the agent never turns
  float acceleration = 8.0f;    // of the simulated velocity, units per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;          // also how far from the mesh the agent may be placed
  bool autoBraking = true;      // slow down over the braking distance before the destination
  bool isStopped = false;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Plans from the simulated position to the mesh point nearest `target`. False (no path) when the
  // agent is not on the mesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // planning is immediate
  float remainingDistance() const;

  // Toward the next corner at `speed` (less while braking); zero when stopped, arrived, off the mesh
  // or without a path.
  Vector3 desiredVelocity() const;
  Vector3 velocity() const { return velocity_; }

  Vector3 nextPosition() const { return nextPosition_; }
  // Puts the simulated position at the mesh point nearest `p`.
  void SetNextPosition(Vector3 p);
  // Places the agent at the mesh point nearest `p` (within `height`), dropping its path.
  bool Warp(Vector3 p);
  bool isOnNavMesh() const;

  // One simulation step; called by the navigation world.
  void Simulate(float dt);

 private:
  friend class NavMeshWorld;

  bool Place(Vector3 p);
  // Moves the simulated position to a sampled mesh point.
  void PutAt(const NavMeshWorld& w, const NavMeshHit& hit);
  // The same steps on the mesh as last checked (see NavMeshWorld::SampleKept); `w` may be null.
  bool PlaceKept(const NavMeshWorld* w, Vector3 p);
  bool OnMeshKept(const NavMeshWorld& w) const;
  const NavMeshWorld::Plan& CurrentPlanKept(const NavMeshWorld& w) const;
  Vector3 DesiredVelocityKept(const NavMeshWorld& w) const;
  void SimulateKept(float dt, const NavMeshWorld* w);

  Vector3 nextPosition_;
  Vector3 destination_;
  Vector3 velocity_;
  bool onMesh_ = false;
  bool hasPath_ = false;
  // The mesh version on which nextPosition_ is known to lie on the mesh (0: not known): a point taken
  // from the mesh is on it until the mesh changes, so the check needs no new sample until then.
  mutable uint64_t onMeshVersion_ = 0;

  // The last plan, reused while position, destination and mesh are unchanged.
  mutable NavMeshWorld::Plan cachedPlan_;
  mutable Vector3 cachedFrom_, cachedTo_;
  mutable uint64_t cachedVersion_ = 0;
};

}  // namespace engine
