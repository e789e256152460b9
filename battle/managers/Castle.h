#pragma once
// A team's base and troop factory: holds the team's food, turns it into troops through an ordered spawn
// queue (a preparation time per order, a population limit), counts the troops it produced, shelters
// troops inside its walls, mans its built-in archers by how many are sheltered, and breaks apart at zero
// hit points, leaving its wreck in the scene. Lives in the castle pool of the unit manager.
#include <functional>
#include <string>
#include <vector>

#include "battle/managers/OrderSpawnData.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/DynamicUnit.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}
class IFormationGrid;
class Troop;
class TroopHunter;
class TroopWarrior;

class Castle : public DynamicUnit {
 public:
  const Castle* AsCastle() const override { return this; }
  using OrderChanged = std::function<void(AllTroopName, int)>;

  Castle();
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;
  engine::Vector3 HeadHUDPosition() const override;
  void TakeDamage(Unit* sender, float damage, float critical, bool showUI) override;
  // The fall: the wreck stays in the scene instead of returning to the pool.
  void BackToTheDust() override;

  // --- food and orders ---
  // Pays and queues an order; false (nothing changed) when food is short.
  bool OrderSpawn(AllTroopName troopName, float time, int foodCost, int populationSlots,
                  OrderSpawnData::SpawnCallback cbOnSpawn, int networkId, float bonusStats);
  // The same with cost, preparation and population from the troop's sheet.
  bool DoOrderSpawn(AllTroopName troopName, OrderSpawnData::SpawnCallback cbOnSpawn, int networkId,
                    float bonusStats);
  // Cancels every queued order of that name with refund; posts CancelOrderSpawn even when none was queued.
  void RemoveSpawn(AllTroopName troopName);
  int CountTroopsByName(AllTroopName troopName, bool includedOrder) const;
  // At once: no food, queue or preparation.
  Troop* RequestSpawnTroopImmediately(AllTroopName troopName, int networkId, float bonusStats);
  Troop* SpawnTroop(AllTroopName troopName, int networkId, float bonusStats);
  // Counts a troop into the population until its hit points reach zero.
  void RegisterTroop(Troop* troop);
  // Unloads the hunter's meat, rounded half to even.
  void TakeManufacturedFood(TroopHunter* sender);
  bool TryUseAvailableFood(int amount);

  // --- shelter and archers ---
  bool TryImportTroop(Troop* troop);
  bool TryExportTroops(Troop* troop);
  bool IsReadyImportTroop() const;
  // A random point in the front half of the gate box, anywhere across its width.
  engine::Vector3 PickARandomPosGate();
  void RefreshSnipperArchers();

  // --- tournament horse bonus ---
  void SetArtifactStats();
  float GetTourV2ArtifactBonusFactor() const;

  // --- state ---
  int LimitPopulation() const;
  bool IsReduceCooldownPercent() const { return runtimeBattleStats.reduceSpawnTimePercent > 0.0f; }
  IFormationGrid* FormationGrid() const;
  int ManufacturedFoods() const { return manufacturedFoods; }
  void SetManufacturedFoods(int food) { manufacturedFoods = food; }
  int PopulationCount() const { return populationCount; }
  int PopulationCountSync() const { return populationCountSync; }
  void SetPopulationCountSync(int value) { populationCountSync = value; }
  int ImportPopulationCount() const { return importPopulationCount; }
  std::vector<Troop*> ImportedTroops() const;
  std::vector<TroopWarrior*> BuiltInArchers() const;
  const std::vector<OrderSpawnData>& SpawnOrder() const { return spawnOrder; }
  bool IsSpawning() const { return isSpawning; }
  int SpawnOrderCounts(AllTroopName name) const { return spawnOrderCounts[Index(name)]; }
  float SpawnOrderPreps(AllTroopName name) const { return spawnOrderPreps[Index(name)]; }
  int SpawnedCounts(AllTroopName name) const { return spawnedCounts[Index(name)]; }
  float BonusArcherDamageMult() const { return bonusArcherDamageMult; }
  void SetBonusArcherDamageMult(float percent) { bonusArcherDamageMult = percent; }

  OrderChanged CbOnOrderChanged;  // told the new queued count of a name

  // Template values.
  std::vector<engine::Handle<engine::Transform>> wheels;
  std::vector<engine::Handle<engine::Transform>> archerPositions;
  float troopImportCd = 0.1f;  // seconds between two troops entering or leaving
  int limitPopulation = 50;    // where no stage limit applies
  engine::Handle<engine::Transform> gatePosition;
  engine::Handle<engine::ParticleSystem> psHitImpact;
  std::string vfxBreaking;  // effect template
  engine::Vector3 headHUDOffset;
  AllTroopName guardianTemplate = AllTroopName::Bowman;
  float guardianAtkDamage = 0.0f;  // 0 or less: from the "Goalkeeper" sheet
  float guardianAtkRange = 0.0f;

 protected:
  void OnCreated() override;

 private:
  static size_t Index(AllTroopName name) { return static_cast<size_t>(name); }
  void UpdateOrderCount(AllTroopName name);
  bool Removed(AllTroopName name) const;
  int CountForLimit() const;
  engine::Routine DoSpawnOrdered(int populationSlots);
  engine::Routine SpawnArchers();

  int manufacturedFoods = 0;
  engine::Handle<engine::Behaviour> formationGrid_;  // an IFormationGrid component
  std::vector<engine::Handle<TroopWarrior>> builtInArchers;
  bool archersMade_ = false;
  std::vector<engine::Handle<Troop>> importedTroops;
  double nextValidTimeToImport = 0.0;  // game clock
  int importPopulationCount = 0;
  std::vector<OrderSpawnData> spawnOrder;
  bool isSpawning = false;
  std::vector<AllTroopName> removedList;  // cancelled since the queue routine last emptied it
  int populationCount = 0;
  int populationCountSync = 0;
  std::vector<int> spawnOrderCounts;
  std::vector<float> spawnOrderPreps;
  std::vector<int> spawnedCounts;
  float bonusArcherDamageMult = 0.0f;  // percent
};
