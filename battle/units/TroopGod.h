#pragma once
// The troop class of gods and heroes. Fights like any troop but chooses where to stand from what it sees:
// the strength and damage exchange of the allies and enemies around it and its weakest ally; holds back
// with its side, guards that ally, or charges. The player's god obeys the player's army state.
#include "battle/units/Troop.h"

class IFormationGrid;

class TroopGod : public Troop {
 public:
  // Allies in sight (the god counted) and their strength below which a god stops defending.
  static constexpr int kMinAlliesToDefend = 5;
  static constexpr int kMinStrengthToDefend = 1600;

  TroopGod() = default;
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;
  void OnApplyBehaviour(TroopBehaviours prevBehaviour, TroopBehaviours nextBehaviour) override;
  void DoPatrolBehaviour(float deltaTime) override;
  void DoDefenceBehaviour(float deltaTime) override;

  // Recomputes the neighbour statistics from the last scan's lists.
  void StatisticsNeighbors();

  Troop* WeaknessAlly() const { return weaknessAlly.Get(); }
  int AlliesStrength() const { return alliesStrength; }
  int EnemiesStrength() const { return enemiesStrength; }
  float AlliesDmgAdvantage() const { return alliesDmgAdvantage; }
  float EnemiesDmgAdvantage() const { return enemiesDmgAdvantage; }
  engine::Vector3 AlliesTroopAvgPos() const { return alliesTroopAvgPos; }
  IFormationGrid* FormationGrid() const;

 private:
  bool Standing() const { return deltaPosition == engine::Vector3::zero(); }
  void PlayerPatrol(float deltaTime, IFormationGrid* grid);
  void OtherSidePatrol(float deltaTime, IFormationGrid* grid);

  engine::Handle<engine::Behaviour> formationGrid_;  // an IFormationGrid component
  engine::Handle<Troop> weaknessAlly;
  int alliesStrength = 1;
  int enemiesStrength = 1;
  float alliesDmgAdvantage = 1.0f;
  float enemiesDmgAdvantage = 1.0f;
  engine::Vector3 alliesTroopAvgPos;
  int lastSyncedArmyState = -1;  // an ArmyState value; -1 before the first sync
};
