/*
 * Runs an agent's simulated position over the navigation mesh. Enabling registers the agent with
 * the current world and tries to place it; SetDestination then stores a goal snapped to the mesh.
 * Each world tick goes through SimulateKept, which pulls a drifted position back to the transform,
 * derives a wanted velocity from the cached plan, accelerates toward it and samples the result
 * back onto the mesh. Public queries refresh the mesh before using the Kept helpers, which rely on
 * that.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent, "NavMeshAgent");

namespace {
constexpr float kArrived = 1e-3f;
constexpr float kOnMeshTolerance = 1e-3f;

float FlatDistance(Vector3 a, Vector3 b) { return NavFlatLength(b.x - a.x, b.z - a.z); }
}  // namespace

void NavMeshAgent::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("speed", speed);
  v("angularSpeed", angularSpeed);
  v("acceleration", acceleration);
  v("stoppingDistance", stoppingDistance);
  v("radius", radius);
  v("height", height);
  v("autoBraking", autoBraking);
  v("isStopped", isStopped);
}

void NavMeshAgent::OnEnable() {
  if (NavMeshWorld* w = NavMeshWorld::Current()) w->AddAgent(this);
  // Without any mesh yet (its surface wakes later in the same load) the agent keeps trying each frame.
  if (!Place(transform()->position()) && NavMesh::HasMesh())
    Debug::LogWarning("[Nav] agent '" + name() + "' is not close enough to the navigation mesh");
}

void NavMeshAgent::OnDisable() {
  if (NavMeshWorld* w = NavMeshWorld::Current()) w->RemoveAgent(this);
  onMesh_ = false;
  hasPath_ = false;
  velocity_ = Vector3::zero();
}

// Queries on the kept mesh (the *Kept forms) follow one check of the surfaces by the caller with
// nothing run in between that could move them; the public forms check first.

bool NavMeshAgent::Place(Vector3 p) {
  NavMeshWorld* w = NavMeshWorld::Current();
  if (w) w->Mesh();
  return PlaceKept(w, p);
}

bool NavMeshAgent::PlaceKept(const NavMeshWorld* w, Vector3 p) {
  NavMeshHit hit;
  // A negative height counts as zero, which still accepts a point exactly on the mesh. On failure
  // nextPosition_ keeps its old value, but the velocity is cleared either way.
  onMesh_ = w && w->SampleKept(p, hit, std::max(height, 0.0f));
  if (onMesh_) PutAt(*w, hit);
  velocity_ = Vector3::zero();
  return onMesh_;
}

void NavMeshAgent::PutAt(const NavMeshWorld& w, const NavMeshHit& hit) {
  nextPosition_ = hit.position;
  // An infinite distance means no rectangle gave the point (a source that is not a number).
  onMeshVersion_ = hit.distance < Mathf::Infinity ? w.lastMeshVersion() : 0;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavMeshWorld* w = NavMeshWorld::Current();
  if (w) w->Mesh();
  NavMeshHit hit;
  // The infinite range snaps a target at any distance to its nearest mesh point. A refused call
  // also drops the path held before.
  if (!w || !isActiveAndEnabled() || !OnMeshKept(*w) || !w->SampleKept(target, hit, Mathf::Infinity)) {
    hasPath_ = false;
    return false;
  }
  destination_ = hit.position;
  hasPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vector3::zero();
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!onMesh_ || !isActiveAndEnabled()) return false;
  NavMeshWorld* w = NavMeshWorld::Current();
  if (!w) return false;
  w->Mesh();
  return OnMeshKept(*w);
}

bool NavMeshAgent::OnMeshKept(const NavMeshWorld& w) const {
  if (!onMesh_ || !isActiveAndEnabled()) return false;
  if (w.lastMeshVersion() == onMeshVersion_) return true;
  NavMeshHit hit;
  // The mesh was rebuilt since the position was taken: accept it within the tolerance and remember
  // the new version, so later checks skip the sample. The position itself is not moved.
  if (!w.SampleKept(nextPosition_, hit, kOnMeshTolerance)) return false;
  onMeshVersion_ = w.lastMeshVersion();
  return true;
}

void NavMeshAgent::SetNextPosition(Vector3 p) {
  // Unlike Warp, this keeps the path and velocity, and does nothing for an agent that is not yet
  // placed.
  if (!onMesh_) return;
  NavMeshWorld* w = NavMeshWorld::Current();
  NavMeshHit hit;
  if (w && w->SamplePosition(p, hit, Mathf::Infinity)) PutAt(*w, hit);
}

bool NavMeshAgent::Warp(Vector3 p) {
  hasPath_ = false;
  return Place(p);
}

const NavMeshWorld::Plan& NavMeshAgent::CurrentPlanKept(const NavMeshWorld& w) const {
  // The returned reference is to the single cached plan, which the next replan overwrites.
  if (cachedVersion_ != w.lastMeshVersion() || cachedFrom_ != nextPosition_ || cachedTo_ != destination_) {
    w.PlanKeptInto(nextPosition_, destination_, cachedPlan_);
    cachedFrom_ = nextPosition_;
    cachedTo_ = destination_;
    cachedVersion_ = w.lastMeshVersion();
  }
  return cachedPlan_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  NavMeshWorld* w = NavMeshWorld::Current();
  if (!w) return 0.0f;
  w->Mesh();
  if (!OnMeshKept(*w)) return 0.0f;
  const NavMeshWorld::Plan& plan = CurrentPlanKept(*w);
  // Infinity marks a goal that cannot be reached, distinct from the 0 returned when there is no
  // path.
  return plan.found ? plan.length : Mathf::Infinity;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped) return Vector3::zero();
  NavMeshWorld* w = NavMeshWorld::Current();
  if (!w) return Vector3::zero();
  w->Mesh();
  return DesiredVelocityKept(*w);
}

Vector3 NavMeshAgent::DesiredVelocityKept(const NavMeshWorld& w) const {
  if (!hasPath_ || isStopped || !OnMeshKept(w)) return Vector3::zero();
  const NavMeshWorld::Plan& plan = CurrentPlanKept(w);
  if (!plan.found || plan.length <= std::max(stoppingDistance, kArrived)) return Vector3::zero();
  Vector3 dir = plan.corner - nextPosition_;
  dir.y = 0.0f;
  dir = dir.normalized();
  float s = std::max(speed, 0.0f);
  if (autoBraking) {
    // Braking distance is v²/2a: speed 3.5 and acceleration 8 give about 0.766. With a quarter of
    // that left, the square root halves the speed to 1.75.
    float brake = s * s / (2.0f * std::max(acceleration, 1e-3f));
    float left = plan.length - std::max(stoppingDistance, 0.0f);
    if (brake > 0.0f && left < brake) s *= std::sqrt(std::max(left, 0.0f) / brake);
  }
  return dir * s;
}

void NavMeshAgent::Simulate(float dt) {
  NavMeshWorld* w = NavMeshWorld::Current();
  if (w) w->Mesh();
  SimulateKept(dt, w);
}

void NavMeshAgent::SimulateKept(float dt, const NavMeshWorld* w) {
  if (!isActiveAndEnabled()) return;
  if (!onMesh_ && !PlaceKept(w, transform()->position())) return;
  NavMeshHit hit;
  Vector3 owner = transform()->position();
  // Drift is measured on the x-z plane only, so a height difference between transform and mesh
  // never triggers the pull back.
  if (FlatDistance(owner, nextPosition_) > std::max(radius, 0.0f)) {
    if (w && w->SampleKept(owner, hit, Mathf::Infinity)) PutAt(*w, hit);
    velocity_ = Vector3::zero();
  }
  Vector3 wanted = w ? DesiredVelocityKept(*w) : Vector3::zero();
  // The change per step is capped: acceleration 8 with dt 0.02 alters the velocity by at most
  // 0.16.
  velocity_ = Vector3::MoveTowards(velocity_, wanted, std::max(acceleration, 0.0f) * dt);
  // Sampling the moved point stops a step from leaving the mesh; past an edge it lands on the
  // nearest mesh point.
  if (w && w->SampleKept(nextPosition_ + velocity_ * dt, hit, Mathf::Infinity)) PutAt(*w, hit);
}

}  // namespace engine
