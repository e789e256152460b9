#pragma once
// One side of a battle, placed where its castle and formation stand: creates the side's castle (or a bare
// formation grid), knows its unit records, spawns its troops with their upgrades and looks, keeps its
// living troops and warriors, sums their strength and damage taken, and carries the army state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "battle/managers/ArmyState.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "data/PriorityUnitType.h"
#include "data/UnitRoammingData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Castle;
class IFormationGrid;
class Troop;
class TroopWarrior;

class TeamManager : public engine::Behaviour {
 public:
  TeamManager() = default;
  void Fields(engine::FieldVisitor& v) override;

  void InitializeUnitsData(std::vector<UnitRoammingData> records);
  // A castle from the template when food ≥ 0 and the name is set; else a bare grid "RuntimeFormationGrid".
  void InitializeCastle(const std::string& castleName, float castleHitpoint, int castleDefaultFood,
                        const std::vector<int>& talentLevels, int networkId, bool isTournament);

  ArmyState CurrentArmyState() const { return currentArmyState; }
  // Stores the state and posts BehaviorChange.
  void SetCurrentArmyState(ArmyState state);
  // Commands every managed troop; nothing when the state is unchanged and not forced.
  void SetArmyState(ArmyState state, bool force);

  Troop* SpawnTroop(AllTroopName troopNameType, bool registerTroop, float spellChance, int networkId,
                    bool isSetAllyCloth, float bonusStats, bool isLeader);
  void RegisterTroop(Troop* troop);
  void RefreshWarriorsDefPos();
  engine::Vector3 GetSpawnPos();
  void ClearTroopsDamageCounter() { allTroopsDamageTaken = 0.0f; }
  // Some managed troop is a living leader.
  bool IsThisTeamCurrentlyHasLeader();

  int TeamIndex() const { return teamIndex; }
  void SetTeamIndex(int team) { teamIndex = team; }
  float AllTroopsStrength() const { return allTroopsStrength; }
  float AllTroopsDamageTaken() const { return allTroopsDamageTaken; }
  bool IsTournament() const { return isTournament_; }
  Castle* MainCastle() const;
  IFormationGrid* FormationGrid() const;
  // The living registered troops, in registration order (gone objects skipped).
  std::vector<Troop*> ManagedTroops() const;
  std::vector<TroopWarrior*> ManagedWarriors() const;
  const std::vector<UnitRoammingData>& UnitsRoammingData() const { return unitsRoammingData; }

  // Record lookups; the first matching record wins.
  std::optional<std::vector<int>> TryGetTalentLevels(std::string_view templateName);
  TroopClothSets TryGetEquipedClothSet(std::string_view templateName);
  bool TryGetApplySkinArtifact(std::string_view templateName);
  PriorityUnitType TryGetPriorityUnit(std::string_view templateName);
  UnitRoammingData* TryGetUnitRoammingData(AllTroopName troopName);
  UnitRoammingData* TryGetUnitRoammingData(UnitType unitType);

  // Scene value: 1 the player, 2 the bot.
  int teamIndex = 1;

 private:
  UnitRoammingData* RecordByTemplate(std::string_view templateName);
  void OnTroopZero(Troop* troop);
  // A tournament battle that has not ended: the fog of war follows the troops.
  static bool InRunningTournament();

  ArmyState currentArmyState = ArmyState::Defense;
  float allTroopsStrength = 0.0f;
  float allTroopsDamageTaken = 0.0f;
  std::vector<engine::Handle<Troop>> managedTroops;
  std::vector<engine::Handle<TroopWarrior>> managedWarriors;
  std::vector<UnitRoammingData> unitsRoammingData;
  engine::Handle<Castle> mainCastle_;
  engine::Handle<engine::Behaviour> formationGrid_;  // an IFormationGrid component
  bool isTournament_ = false;
};
