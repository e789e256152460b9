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

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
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

bool NavMeshAgent::Place(Vector3 p) {
  NavMeshHit hit;
  onMesh_ = NavMesh::SamplePosition(p, hit, std::max(height, 0.0f));
  if (onMesh_) nextPosition_ = hit.position;
  velocity_ = Vector3::zero();
  return onMesh_;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavMeshHit hit;
  if (!isActiveAndEnabled() || !isOnNavMesh() || !NavMesh::SamplePosition(target, hit, Mathf::Infinity)) {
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
  NavMeshHit hit;
  return NavMesh::SamplePosition(nextPosition_, hit, kOnMeshTolerance);
}

void NavMeshAgent::SetNextPosition(Vector3 p) {
  if (!onMesh_) return;
  NavMeshHit hit;
  if (NavMesh::SamplePosition(p, hit, Mathf::Infinity)) nextPosition_ = hit.position;
}

bool NavMeshAgent::Warp(Vector3 p) {
  hasPath_ = false;
  return Place(p);
}

NavMeshWorld::Plan NavMeshAgent::CurrentPlan() const {
  NavMeshWorld* w = NavMeshWorld::Current();
  if (!w) return {};
  if (cachedVersion_ != w->version() || cachedFrom_ != nextPosition_ || cachedTo_ != destination_) {
    cachedPlan_ = w->PlanPath(nextPosition_, destination_);
    cachedFrom_ = nextPosition_;
    cachedTo_ = destination_;
    cachedVersion_ = w->version();
  }
  return cachedPlan_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || !isOnNavMesh()) return 0.0f;
  NavMeshWorld::Plan plan = CurrentPlan();
  return plan.found ? plan.length : Mathf::Infinity;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped || !isOnNavMesh()) return Vector3::zero();
  NavMeshWorld::Plan plan = CurrentPlan();
  if (!plan.found || plan.length <= std::max(stoppingDistance, kArrived)) return Vector3::zero();
  Vector3 dir = plan.corner - nextPosition_;
  dir.y = 0.0f;
  dir = dir.normalized();
  float s = std::max(speed, 0.0f);
  if (autoBraking) {
    float brake = s * s / (2.0f * std::max(acceleration, 1e-3f));
    float left = plan.length - std::max(stoppingDistance, 0.0f);
    if (brake > 0.0f && left < brake) s *= std::sqrt(std::max(left, 0.0f) / brake);
  }
  return dir * s;
}

void NavMeshAgent::Simulate(float dt) {
  if (!isActiveAndEnabled()) return;
  if (!onMesh_ && !Place(transform()->position())) return;
  Vector3 owner = transform()->position();
  if (FlatDistance(owner, nextPosition_) > std::max(radius, 0.0f)) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(owner, hit, Mathf::Infinity)) nextPosition_ = hit.position;
    velocity_ = Vector3::zero();
  }
  velocity_ = Vector3::MoveTowards(velocity_, desiredVelocity(), std::max(acceleration, 0.0f) * dt);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(nextPosition_ + velocity_ * dt, hit, Mathf::Infinity)) nextPosition_ = hit.position;
}

}  // namespace engine
