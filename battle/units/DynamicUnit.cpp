/*
 * Gives a unit its movement, turning and sight. MoveToPosition and LookToDirection merely record
 * goals; DoMovement, which DoUpdate does not call, moves the body, and DoUpdate turns it. Timed
 * scans fill the nearest enemy and the neighbour lists, held as handles so that destroyed units
 * drop out. The nav agent supplies a direction while this class sets the position and reports it
 * back. Random draws here use the simulation stream, so adding or reordering one changes the draws
 * that follow.
 */
#include "battle/units/DynamicUnit.h"

#include <cmath>
#include <cstring>

#include "battle/managers/UnitManager.h"
#include "data/ConvertData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(DynamicUnit, "DynamicUnit");

using engine::Vector3;

namespace {
constexpr int kMaxNeighbours = 50;
engine::RandomStream& Sim() { return engine::Random::Simulation(); }
}  // namespace

void DynamicUnit::Fields(engine::FieldVisitor& v) {
  Unit::Fields(v);
  v("animationSet", animationSet);
  v("movementSpeed", movementSpeed);
  v("angularSpeed", angularSpeed);
  v("acceleration", acceleration);
  v("material", material);
  v("unitType", unitType);
  v("priorityUnit", priorityUnit);
  v("moveStoppingDist", moveStoppingDist);
  v("lookStoppingAngle", lookStoppingAngle);
}

void DynamicUnit::OnCreated() {
  Unit::OnCreated();
  engine::Transform* t = transform();
  // Only a unit below height 1 gets an agent and is set on the ground: 0.4 becomes 0, while a unit
  // at 1.5 keeps its height and gets none here.
  if (!NavAgent() && t->position().y < 1.0f) {
    auto* agent = gameObject()->AddComponent<engine::NavMeshAgent>();
    // A collider without a size leaves the agent's own value in place.
    agent->height = ColliderHeight() > 0.0f ? ColliderHeight() : agent->height;
    agent->radius = ColliderRadius() > 0.0f ? ColliderRadius() : agent->radius;
    // The unit moves itself; the agent only plans.
    agent->autoBraking = false;
    agent_ = agent;
  }
  Vector3 p = t->position();
  if (p.y < 1.0f) t->SetPosition({p.x, 0.0f, p.z});
}

void DynamicUnit::OnEnable() {
  Unit::OnEnable();
  engine::Transform* t = transform();
  Vector3 p = t->position();
  if (p.y < 1.0f) {
    p.y = 0.0f;
    t->SetPosition(p);
  }
  // Both points start at the unit itself, so a reused unit does not walk off to the goal of its
  // earlier life.
  moveDestination = lastDestinationReached = p;
  livingTimeElapsed = 0.0f;
}

void DynamicUnit::OnDisable() {
  Unit::OnDisable();
  isSelectedByController = false;
  moveDirection = Vector3::zero();
  RemoveTarget();
}

engine::NavMeshAgent* DynamicUnit::NavAgent() const {
  if (!agent_) agent_ = GetComponent<engine::NavMeshAgent>();
  return agent_.Get();
}

// Remembers one pair of vectors and its angle, since turning and LookToDirection tend to ask about
// the same pair. A mismatch, even 0.0 against -0.0, costs no more than a new calculation.
float DynamicUnit::AngleFromForward(Vector3 forward, Vector3 direction) const {
  // Compared bit for bit: the same bits give the same angle.
  if (!angleKept_ || std::memcmp(&forward, &angleForward_, sizeof forward) != 0 ||
      std::memcmp(&direction, &angleDirection_, sizeof direction) != 0) {
    angleForward_ = forward;
    angleDirection_ = direction;
    angle_ = Vector3::Angle(forward, direction);
    angleKept_ = true;
  }
  return angle_;
}

bool DynamicUnit::ControllerEnabled() const {
  const engine::CharacterController* c = Controller();
  return c && c->enabled();
}

void DynamicUnit::SetUnitData(const UnitRoammingData* data) {
  if (data) {
    // Stores a copy; null clears what was there.
    unitData = *data;
  } else {
    unitData.reset();
  }
}

// Drops units that no longer exist, but one that became invalid for attack since the last scan
// stays listed until the next.
std::vector<DynamicUnit*> DynamicUnit::AllAlliesInSight() const {
  std::vector<DynamicUnit*> out;
  for (auto& h : allAlliesInSight)
    if (DynamicUnit* u = h.Get()) out.push_back(u);
  return out;
}

std::vector<DynamicUnit*> DynamicUnit::AllEnemiesInSight() const {
  std::vector<DynamicUnit*> out;
  for (auto& h : allEnemiesInSight)
    if (DynamicUnit* u = h.Get()) out.push_back(u);
  return out;
}

void DynamicUnit::DoUpdate(float deltaTime) {
  engine::Handle<DynamicUnit> self(this);
  Unit::DoUpdate(deltaTime);
  // The base update may destroy or deactivate this unit.
  if (!self || !gameObject()->activeInHierarchy()) return;

  // Turning.
  Vector3 d(lookDirection.x, 0.0f, lookDirection.z);
  engine::Transform* t = transform();
  // A zero direction gives no rotation to turn to, so it is skipped.
  if (d != Vector3::zero() && AngleFromForward(t->forward(), d) > lookStoppingAngle) {
    // A share of the remaining angle, so the turn eases out: angular speed 6 plus movement speed 4
    // over 0.02 s gives 0.2, and 90 degrees shrink to 72.
    float fraction = (angularSpeed + runtimeBattleStats.movementSpeed) * deltaTime;
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(d), fraction));
  }

  // Scanning.
  if (onWorkingTarget && !onWorkingTarget->IsThisValidForAttack()) onWorkingTarget = nullptr;
  // With the controller off the timer stays expired, so the scan comes as soon as it is on again.
  if (cdScanNearestTarget > 0.0f) {
    cdScanNearestTarget -= deltaTime;
  } else if (ControllerEnabled()) {
    // 0.2 to 1 s, so the scans of many units spread over frames.
    cdScanNearestTarget = 0.2f + Sim().value() * 0.8f;
    ScanNearestEnemyInSight();
  }

  livingTimeElapsed += deltaTime;
}

// Keeps the current enemy while it is valid and in sight, and otherwise looks for a new one. The
// gap is measured to the enemy's edge: distance 6.5 and collider radius 0.5 give a search radius
// of 6. A search that finds nothing leaves the current enemy in place.
void DynamicUnit::ScanNearestEnemyInSight() {
  float radius = runtimeBattleStats.sightRange;
  DynamicUnit* current = nearestEnemyInSightRange.Get();
  if (current) {
    float gap = Vector3::Distance(Position(), current->Position()) - current->ColliderRadius();
    if (gap > runtimeBattleStats.sightRange || !current->IsThisValidForAttack()) {
      nearestEnemyInSightRange = nullptr;
      current = nullptr;
    } else if (!isLeader) {
      radius = gap;  // only something nearer can replace it
    }
  }
  // Negative when this unit stands inside the enemy's radius, say distance 0.3 and radius 0.5;
  // nothing can be nearer, so the enemy is kept.
  if (radius < 0.0f) return;
  DynamicUnit* candidate = nullptr;
  DynamicUnit* found = nullptr;
  // Nearest first, stopping at the answer: the hits beyond it are never ordered, and the capsules of
  // this side (its query group) are never read.
  const int team = TeamIndex();
  engine::Physics::OverlapSphereFirst(
      Position(), radius,
      [&](engine::Collider* c) {
        auto* u = c->GetComponent<DynamicUnit>();
        if (!u || u == this || u->TeamIndex() == team || !u->IsThisValidForAttack() || u == current) return false;
        // Without a preference the first valid hit is the answer.
        if (priorityUnit == PriorityUnitType::Default) {
          found = u;
          return true;
        }
        // The nearest enemy of another type is held back while the search goes on for the
        // preferred type. With another type at 3 and the preferred one at 5, the one at 5 wins;
        // without it, the one at 3.
        if (!candidate) candidate = u;
        if (u->GetPriorityType() == priorityUnit) {
          found = u;
          return true;
        }
        return false;
      },
      engine::Physics::AllLayers, engine::QueryTriggerInteraction::UseGlobal, team);
  if (!found) found = candidate;
  if (found) nearestEnemyInSightRange = found;
}

DynamicUnit* DynamicUnit::NearestEnemyInAtkRange() {
  // Scans at once unless the timer is so low that DoUpdate's own scan is due anyway. The timer
  // itself is not reset.
  if (cdScanNearestTarget > engine::Time::maximumDeltaTime()) ScanNearestEnemyInSight();
  DynamicUnit* enemy = nearestEnemyInSightRange.Get();
  if (!enemy) return nullptr;
  Vector3 to = enemy->Position() - Position();
  // Reach is measured to the enemy's edge: attack range 2 and collider radius 0.5 allow 2.5.
  if (to.magnitude() > runtimeBattleStats.attackRange + enemy->ColliderRadius()) return nullptr;
  // Anything behind the unit's side line is out of reach, however near.
  if (AngleFromForward(transform()->forward(), to) > 90.0f) return nullptr;
  return enemy;
}

// Returns true only in a frame that rebuilt both lists, 0.5 to 1.5 s after the last rebuild or
// later.
bool DynamicUnit::ScanNeighborsInSightFrequency(float deltaTime) {
  if (cdScanInSightNeighbors > 0.0f) {
    cdScanInSightNeighbors -= deltaTime;
    return false;
  }
  if (!ControllerEnabled()) return false;
  cdScanInSightNeighbors = 0.5f + Sim().value();
  ScanAllNeighborsInSight();
  return true;
}

void DynamicUnit::ScanAllNeighborsInSight() {
  allAlliesInSight.clear();
  allEnemiesInSight.clear();
  int looked = 0;
  const int team = TeamIndex();
  engine::Physics::OverlapSphereFirst(Position(), runtimeBattleStats.sightRange, [&](engine::Collider* c) {
    // Counts colliders, not units, so those without a DynamicUnit use up the limit too; the call
    // after the fiftieth ends the search.
    if (looked++ >= kMaxNeighbours) return true;
    auto* u = c->GetComponent<DynamicUnit>();
    if (u && u->IsThisValidForAttack()) (u->TeamIndex() == team ? allAlliesInSight : allEnemiesInSight).emplace_back(u);
    return false;
  });
}

// Also overwrites movementSpeed, which DoMovement reads when slowing down. Speed 5 with multiplier
// 1 falls to 1.5 for an injured unit.
float DynamicUnit::CalculateCurrentMoveSpeed() {
  movementSpeed = runtimeBattleStats.movementSpeed * speedMultiplier * (CheckIsInjured() ? 0.3f : 1.0f);
  return movementSpeed;
}

bool DynamicUnit::CheckIsInjured() {
  // Avoids dividing by zero; a unit without base hit points never counts as injured.
  if (baseBattleStats.hitPoint <= 0.0f) return false;
  return runtimeBattleStats.hitPoint / baseBattleStats.hitPoint < 0.3f;
}

// Records the goal at the unit's own height, so only the horizontal distance counts, and tells
// whether the unit is already there. A stopping distance of 0 becomes 0.1.
bool DynamicUnit::MoveToPosition(Vector3 destination, float stoppingDist) {
  Vector3 p = Position();
  moveDestination = {destination.x, p.y, destination.z};
  moveStoppingDist = std::max(stoppingDist, 0.1f);
  return Vector3::Distance(p, moveDestination) <= moveStoppingDist;
}

bool DynamicUnit::LookToDirection(Vector3 direction, float stoppingAngle) {
  lookDirection = {direction.x, 0.0f, direction.z};
  lookStoppingAngle = std::max(stoppingAngle, 1.0f);
  // No direction means nothing to face: the answer is false and DoUpdate does not turn.
  if (lookDirection == Vector3::zero()) return false;
  return AngleFromForward(transform()->forward(), lookDirection) <= lookStoppingAngle;
}

// Handles one of three states: steering by moveDirection, which wins over a destination, walking
// to moveDestination, or resting. Returns whether the unit moved, and a unit above height 1 is not
// moved at all.
bool DynamicUnit::DoMovement(float deltaTime) {
  engine::Transform* t = transform();
  if (t->position().y > 1.0f) return false;
  deltaPosition = Vector3::zero();
  const float speed = CalculateCurrentMoveSpeed();
  engine::NavMeshAgent* agent = NavAgent();
  const bool agentOnMesh = agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();

  if (moveDirection != Vector3::zero()) {
    // The length of moveDirection matters up to the speed limit: at speed 5, length 2 moves at 2
    // and length 8 at 5.
    Vector3 v = Vector3::ClampMagnitude(moveDirection, speed);
    float vertical = 0.0f;
    engine::CharacterController* c = Controller();
    if (c && c->isGrounded()) {
      vertical = std::min(0.0f, c->velocity().y);
    } else {
      float vy = c ? c->velocity().y : 0.0f;
      // Gravity adds to the controller's last vertical speed, down to -20: with gravity -10 and
      // 0.1 s, -3 becomes -4.
      vertical = std::max(-20.0f, vy + engine::Physics::gravity().y * deltaTime);
    }
    Vector3 step(v.x, vertical, v.z);
    if (c && c->isActiveAndEnabled()) {
      c->Move(step * deltaTime);
    } else {
      t->SetPosition(t->position() + step * deltaTime);
    }
    lookDirection = moveDirection;
    // One step ahead, so behaviours see the destination as reached.
    moveDestination = lastDestinationReached = t->position() + step * deltaTime;
    deltaPosition = step;
  } else if (Vector3::Distance(t->position(), moveDestination) > moveStoppingDist) {
    Vector3 p = t->position();
    // Only the direction of the agent's velocity is used; the pace comes from speed and
    // currentAcceleration.
    Vector3 dir = agentOnMesh ? agent->desiredVelocity() : moveDestination - p;
    // An agent with nothing to say (arrived on its own plan, no path) leaves the straight line.
    if (dir == Vector3::zero()) dir = moveDestination - p;
    dir = Vector3(dir.x, 0.0f, dir.z).normalized();
    deltaPosition = dir * speed;
    float legLength = Vector3::Distance(lastDestinationReached, moveDestination);
    float remaining = Vector3::Distance(p, moveDestination);
    // Slows to half when less than half the leg and less than 0.2 s of travel remain. At speed 5
    // on a leg of 10, 0.8 left is under both 5 and 1, so the target is 0.5.
    float target = legLength > 0.0f && remaining / legLength < 0.5f && remaining < movementSpeed / 5.0f ? 0.5f : 1.0f;
    // Despite its name this is a factor on the speed: with acceleration 2 it climbs from 0 to 1 in
    // half a second.
    currentAcceleration = engine::Mathf::MoveTowards(currentAcceleration, target, acceleration * deltaTime);
    deltaPosition *= currentAcceleration;
    t->SetPosition({p.x + deltaPosition.x * deltaTime, 0.0f, p.z + deltaPosition.z * deltaTime});
    lookDirection = deltaPosition;
  } else {
    currentAcceleration = engine::Mathf::MoveTowards(currentAcceleration, 0.0f, acceleration * deltaTime);
    // The resting place becomes the start of the next leg, from which the slowdown is measured.
    lastDestinationReached = moveDestination = t->position();
  }

  // Comes after the move, so the agent plans from where the unit now stands.
  if (agentOnMesh) {
    agent->speed = speed;
    agent->angularSpeed = 10.0f;
    agent->acceleration = currentAcceleration;
    Vector3 p = t->position();
    if ((agent->nextPosition() - p).magnitude() > engine::Mathf::Epsilon) agent->SetNextPosition(p);
    Vector3 dest = agent->destination();
    // Height is left out of the comparison, and an unchanged goal does not request a path again.
    if (Vector3(dest.x, moveDestination.y, dest.z) != moveDestination) {
      agent->stoppingDistance = moveStoppingDist;
      agent->SetDestination(moveDestination);
    }
  }
  return deltaPosition != Vector3::zero();
}

void DynamicUnit::MoveWandering(float deltaTime, Vector3 center, float range) {
  if (cdMoveWandering > 0.0f) {
    cdMoveWandering -= deltaTime;
    return;
  }
  // Set before the point is sought, so a failed search also waits the full 1 to 10 s.
  cdMoveWandering = 1.0f + Sim().value() * 9.0f;
  if (range <= 0.0f) range = Sim().value() * runtimeBattleStats.sightRange;
  Vector3 point;
  if (UnitManager::RandomPoint(center, range, point)) MoveToPosition(point, 0.0f);
}

// Tries up to 30 samples within max and takes the first with walkable ground within 1 unit. On
// failure the result is zero, so test the return value before using it.
bool DynamicUnit::RandomPoint(Vector3 center, float min, float max, Vector3& result) {
  for (int i = 0; i < 30; ++i) {
    Vector3 sample = center + Sim().insideUnitSphere() * max;
    // Callers with a minimum (melee troops choosing where to stand) expect a point at least that far out.
    Vector3 flat(sample.x - center.x, 0.0f, sample.z - center.z);
    if (min > 0.0f && flat.magnitude() < min) {
      Vector3 outward = flat == Vector3::zero() ? Vector3::right() : flat.normalized();
      // Moves a sample that lies too near out to the minimum along its own direction: with min 2,
      // an offset of (0.3, 0.4) becomes (1.2, 1.6). Snapping to the mesh may still shift it
      // slightly.
      sample = {center.x + outward.x * min, sample.y, center.z + outward.z * min};
    }
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(sample, hit, 1.0f)) {
      result = hit.position;
      return true;
    }
  }
  result = Vector3::zero();
  return false;
}

Vector3 DynamicUnit::RandomPosAroundMe(float minRadius, float maxRadius, Vector3 offset) {
  Vector3 center = Position() + offset;
  Vector3 point;
  if (RandomPoint(center, minRadius, maxRadius, point)) return {point.x, Position().y, point.z};
  // With no mesh point found, takes a random angle and a distance between the radii: 2 to 6 with a
  // draw of 0.25 gives 3. This point is not checked against the mesh.
  float a = Sim().Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
  float rho = minRadius + Sim().value() * (maxRadius - minRadius);
  return {center.x + rho * std::cos(a), center.y, center.z + rho * std::sin(a)};
}

Vector3 DynamicUnit::RandomPosAroundMe(float radius, Vector3 offset) {
  Vector3 p = RandomPosAroundMe(0.0f, radius, offset);
  // The fallback above keeps the offset's height, so the unit's own is restored here.
  p.y = Position().y;
  return p;
}

PriorityUnitType DynamicUnit::GetPriorityType() {
  // Default doubles as "not worked out yet", so a type that converts to Default is converted again
  // on the next call. Once another value is kept, a later change of unitType goes unnoticed.
  if (convertFromUnitTypeCache == PriorityUnitType::Default)
    convertFromUnitTypeCache = ConvertData::GetPriorityType(unitType);
  return convertFromUnitTypeCache;
}

// Leaves the neighbour lists as they are; they change at the next neighbour scan.
void DynamicUnit::RemoveTarget() {
  onWorkingTarget = nullptr;
  nearestEnemyInSightRange = nullptr;
}
