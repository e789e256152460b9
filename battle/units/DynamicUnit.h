#pragma once
// The unit that moves and sees (troops, gods, the walking horse castle). Behaviours only set
// destinations and look directions and read the sight results; this class turns them into motion once
// per frame (on the navigation mesh when there is one, in a straight line otherwise) and keeps its
// nearest enemy in sight, rescanned at random intervals so the scans of many units spread over frames.
#include <optional>
#include <vector>

#include "battle/units/DynamicUnitMaterial.h"
#include "battle/units/TroopAnimationSet.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitType.h"
#include "data/PriorityUnitType.h"
#include "data/UnitRoammingData.h"

namespace engine {
class NavMeshAgent;
}

class DynamicUnit : public Unit {
 public:
  DynamicUnit() = default;
  void Fields(engine::FieldVisitor& v) override;
  DynamicUnit* AsDynamicUnit() override { return this; }
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;

  // Sets the destination (at the unit's own height) and stopping distance (at least 0.1); true when the
  // unit is already within it. The motion happens in DoMovement.
  bool MoveToPosition(engine::Vector3 destination, float stoppingDist);
  // Sets the look direction (horizontal) and stopping angle (at least 1 degree); true when the unit's
  // forward is within it (false for a zero direction).
  bool LookToDirection(engine::Vector3 direction, float stoppingAngle);
  // One movement step; true when the unit moved this frame.
  bool DoMovement(float deltaTime);
  // Runtime speed × speed multiplier, × 0.3 when injured; also stored in movementSpeed.
  virtual float CalculateCurrentMoveSpeed();
  // Below 30 % of the base hit points.
  virtual bool CheckIsInjured();

  // The nearest enemy in sight when it is within attack range (plus its radius) and at most 90 degrees
  // off the unit's forward; a long scan count-down forces a scan first.
  DynamicUnit* NearestEnemyInAtkRange();
  void ScanNearestEnemyInSight();
  bool ScanNeighborsInSightFrequency(float deltaTime);
  void ScanAllNeighborsInSight();
  void MoveWandering(float deltaTime, engine::Vector3 center, float range);
  // Up to 30 samples on the navigation mesh; a sample nearer the centre than `min` is pushed out to it.
  static bool RandomPoint(engine::Vector3 center, float min, float max, engine::Vector3& result);
  engine::Vector3 RandomPosAroundMe(float radius, engine::Vector3 offset);
  engine::Vector3 RandomPosAroundMe(float minRadius, float maxRadius, engine::Vector3 offset);
  // This unit's class as a target class (cached).
  PriorityUnitType GetPriorityType();
  void RemoveTarget();

  bool IsLeader() const { return isLeader; }
  void SetIsLeader(bool v) { isLeader = v; }
  float MutationNotEvadeRate() const { return mutationNotEvadeRate; }
  void SetMutationNotEvadeRate(float v) { mutationNotEvadeRate = v; }
  bool IsSelectedByController() const { return isSelectedByController; }
  void SetIsSelectedByController(bool v) { isSelectedByController = v; }
  // A copy of the player's record of this unit class, when there is one.
  UnitRoammingData* UnitData() { return unitData ? &*unitData : nullptr; }
  void SetUnitData(const UnitRoammingData* data);
  Unit* OnWorkingTarget() const { return onWorkingTarget.Get(); }
  void SetOnWorkingTarget(Unit* u) { onWorkingTarget = u; }
  int AllFollowerCount() const { return allFollowerCount; }
  void SetAllFollowerCount(int v) { allFollowerCount = v; }
  std::vector<DynamicUnit*> AllAlliesInSight() const;
  std::vector<DynamicUnit*> AllEnemiesInSight() const;
  DynamicUnit* NearestEnemyInSightRange() const { return nearestEnemyInSightRange.Get(); }
  void SetNearestEnemyInSightRange(DynamicUnit* u) { nearestEnemyInSightRange = u; }
  engine::Vector3 MoveDirection() const { return moveDirection; }
  void SetMoveDirection(engine::Vector3 v) { moveDirection = v; }
  engine::Vector3 MoveDestination() const { return moveDestination; }
  void SetMoveDestination(engine::Vector3 v) { moveDestination = v; }
  engine::Vector3 LookDirection() const { return lookDirection; }
  void SetLookDirection(engine::Vector3 v) { lookDirection = v; }
  engine::Vector3 DeltaPosition() const { return deltaPosition; }
  void SetDeltaPosition(engine::Vector3 v) { deltaPosition = v; }
  engine::Vector3 LastDestinationReached() const { return lastDestinationReached; }
  void SetLastDestinationReached(engine::Vector3 v) { lastDestinationReached = v; }
  float MovementSpeed() const { return movementSpeed; }
  void SetMovementSpeed(float v) { movementSpeed = v; }
  float LivingTimeElapsed() const { return livingTimeElapsed; }
  void SetLivingTimeElapsed(float v) { livingTimeElapsed = v; }
  float CdScanNearestTarget() const { return cdScanNearestTarget; }
  void SetCdScanNearestTarget(float v) { cdScanNearestTarget = v; }
  engine::NavMeshAgent* NavAgent() const;

  // Template values.
  float movementSpeed = 3.0f;  // rewritten at every movement step
  float angularSpeed = 7.0f;
  float acceleration = 1.0f;   // of currentAcceleration, per second
  DynamicUnitMaterial material = DynamicUnitMaterial::Organic;
  UnitType unitType = UnitType::None;
  PriorityUnitType priorityUnit = PriorityUnitType::Default;
  float moveStoppingDist = 0.1f;
  float lookStoppingAngle = 1.0f;  // degrees

 protected:
  void OnCreated() override;
  // The capsule takes part in scans (a sheltered unit's is disabled).
  bool ControllerEnabled() const;
  // Vector3::Angle(forward, direction), kept for the last pair asked: a unit that neither turns nor
  // changes where it looks asks the same pair each frame (its look, then its turn).
  float AngleFromForward(engine::Vector3 forward, engine::Vector3 direction) const;

  float currentAcceleration = 0.0f;  // speed factor 0..1
  float livingTimeElapsed = 0.0f;
  float cdScanNearestTarget = 0.0f;
  float cdScanInSightNeighbors = 0.0f;
  float cdMoveWandering = 0.0f;
  PriorityUnitType convertFromUnitTypeCache = PriorityUnitType::Default;
  bool isLeader = false;
  float mutationNotEvadeRate = 0.0f;
  bool isSelectedByController = false;
  engine::Handle<Unit> onWorkingTarget;
  int allFollowerCount = 0;
  engine::Handle<DynamicUnit> nearestEnemyInSightRange;
  engine::Vector3 moveDirection, moveDestination, lookDirection, deltaPosition, lastDestinationReached;

 private:
  mutable engine::Handle<engine::NavMeshAgent> agent_;
  mutable engine::Vector3 angleForward_, angleDirection_;
  mutable float angle_ = 0.0f;
  mutable bool angleKept_ = false;

  // Last: what a step reads above shares a few cache lines; the clip names (read at spawn and when
  // hurt), the player's record and the neighbour lists (rescanned every second or so) come after.
 public:
  TroopAnimationSet animationSet;

 protected:
  std::optional<UnitRoammingData> unitData;
  std::vector<engine::Handle<DynamicUnit>> allAlliesInSight, allEnemiesInSight;
};
