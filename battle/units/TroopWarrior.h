#pragma once
// A fighting troop that keeps a post in its side's formation: it holds and roams a little around the
// post, patrols with its group when it leads one, and marches past the middle when the army attacks.
#include "battle/units/Troop.h"

class IFormationGrid;

class TroopWarrior : public Troop {
 public:
  TroopWarrior() = default;
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void OnApplyBehaviour(TroopBehaviours prevBehaviour, TroopBehaviours nextBehaviour) override;
  void DoAttackBehaviour(float deltaTime) override;
  void DoPatrolBehaviour(float deltaTime) override;
  void DoDefenceBehaviour(float deltaTime) override;
  void DoPatrolLeaderBehaviour(float deltaTime);

  int SortingOrder() const { return sortingOrder; }
  engine::Vector3 DefensePosition() const { return defensePosition; }
  void SetDefensePosition(engine::Vector3 v) { defensePosition = v; }
  engine::Vector3 DefenseDirection() const { return defenseDirection; }
  void SetDefenseDirection(engine::Vector3 v) { defenseDirection = v; }
  bool NeedSteadyPosition() const { return needSteadyPosition; }
  float MaxRoammingDur() const { return maxRoammingDur; }
  float MaxDistAllow() const { return maxDistAllow; }
  // The side's formation, looked up again once the cached one is gone.
  IFormationGrid* FormationGrid();

  // Template value: the formation layer (below the grid's layer count).
  int sortingOrder = 0;

 private:
  void FreshRoamingBudget();

  engine::Vector3 defensePosition, defenseDirection;
  float maxRoammingDur = 0.0f;  // seconds, spent only while farther than maxDistAllow from the post
  float maxDistAllow = 0.0f;
  bool needSteadyPosition = false;
  int lastSyncedArmyState = -1;  // an ArmyState value; -1 before the first sync
  engine::Handle<engine::Behaviour> formationGrid_;
};
