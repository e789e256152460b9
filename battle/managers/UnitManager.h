#pragma once
// The battle scene's single owner of every unit object: three pools (troops, castles, dead deer) on its
// own object, spawning from templates with each unit prepared before it wakes, the kill report on the
// event bus, the pause of all units together, and the spatial questions of troops, abilities and the bot.
// Searches walk pools in hand-out order and sort stably, so equal keys keep that order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abilities/TroopEnamelStyle.h"
#include "battle/managers/FindQueueItem.h"
#include "battle/managers/FindSorting.h"
#include "battle/managers/FindTeamFilt.h"
#include "battle/units/UnitBattleStats.h"
#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Unit;
class Troop;
class Castle;
class DeadDeer;
class TroopGod;
class TroopPool;
class CastlePool;
class DeadDeerPool;
class UnitRoammingData;

class UnitManager : public UnloadableSingleton<UnitManager> {
 public:
  using PreAppear = std::function<void(Troop*)>;

  UnitManager() = default;
  void Start() override;

  // The pools on the manager's object, looked up on first use and again once the cached one is gone.
  TroopPool* GetTroopPool();
  CastlePool* GetCastlePool();
  DeadDeerPool* GetDeadDeerPool();

  // Reads, while the battle loads, what the first troop of each named template (every template when
  // `names` is empty) and of the kinds they summon would read from the resources when it is sent; lists
  // the unit art and livery folders.
  void PreloadKinds(const std::vector<std::string>& names);
  // Loads the named castle templates while the battle loads, not at the castle's first spawn.
  void PreloadCastles(const std::vector<std::string>& names);

  // True when any pool is paused. Setting pauses (or resumes) all three pools and the battle clock,
  // except in a tournament battle, which is never paused.
  bool Pause();
  void SetPause(bool value);

  // --- sphere searches (physics order, not sorted by distance) ---
  std::vector<Troop*> FindTroopsQuick(Unit* finder, engine::Vector3 position, float radius, FindTeamFilt filtTeam,
                                      int limitAmount, float limitAngle);
  std::vector<Troop*> FindTroopsQuick(uint8_t finderTeam, engine::Vector3 position, float radius,
                                      FindTeamFilt filtTeam, int limitAmount);
  std::vector<Troop*> FindTroopsQuick(int finderTeam, engine::Vector3 position, float radius, FindTeamFilt filtTeam,
                                      int limitAmount) {
    return FindTroopsQuick(static_cast<uint8_t>(finderTeam), position, radius, filtTeam, limitAmount);
  }
  std::vector<Unit*> FindUnitsQuick(Unit* finder, engine::Vector3 position, float radius, FindTeamFilt filtTeam,
                                    int limitAmount, float limitAngle);
  Unit* FindClosestUnit(Unit* finder, engine::Vector3 position, float radius, FindTeamFilt filtTeam, float limitAngle);

  // --- whole-battlefield searches ---
  // Every active valid troop of exactly that team, in pool order.
  std::vector<Troop*> FindTroopsAll(int team);
  // The target search: eligible troops (valid, follower caps not full, team filter) ordered by `sorting`.
  std::vector<Troop*> FindTroopsAll(Unit* finder, engine::Vector3 position, FindTeamFilt filtTeam,
                                    FindSorting sorting, int limitAmount);
  // The same, served one request per frame: empty until a later call collects the computed list.
  std::vector<Troop*> FindTroopsAllQueue(Unit* finder, engine::Vector3 position, FindTeamFilt filtTeam,
                                         FindSorting sorting, int limitAmount);
  // The first candidate whose class is the sender's preferred class.
  Troop* FindTroopPriority(Troop* sender, const std::vector<Troop*>& candidates);
  std::vector<Troop*> FollowersCountOf(Troop* troop);
  // Every follower of the deer (hunters, once the hunter kind exists, are among them).
  std::vector<Troop*> FollowersCountOf(DeadDeer* deer);
  DeadDeer* AnyDeadDeerBeside(Unit* finder);
  DeadDeer* FindDeadDeer(Unit* finder, float range);
  Castle* FindAnyCastle(Troop* finder, FindTeamFilt filtTeam);
  Castle* FindAnyCastle(int finderTeamId, FindTeamFilt filtTeam);

  static bool RandomPoint(engine::Vector3 center, float range, engine::Vector3& result);
  // value − max(0, distance / radius × value × percent / 100); not clamped.
  static float CalculateAOEVal(float value, float distance, float radius, float percent);

  // --- spawning ---
  Troop* SpawnTroop(std::string_view name, uint8_t teamIndex, engine::Vector3 position, engine::Quaternion rotation,
                    const UnitBattleStats& baseStats, const std::vector<int>& talentsLevel, int defaultClothSet,
                    const PreAppear& cbOnPreAppear, float spellChance, bool isStoned, bool applyTextureCloth,
                    bool isLeader, int networkId);
  Troop* SpawnTroopStandard(std::string_view name, uint8_t team, engine::Vector3 position, engine::Quaternion rotation,
                            const UnitBattleStats& baseStats, const std::vector<int>& talentLvls, int clothEquip,
                            float spellChance, TroopEnamelStyle enamelStyle, bool applyTextureCloth, bool isLeader,
                            int networkId);
  // Statistics from the troop's sheet; TroopName from the template's base name.
  Troop* SpawnTroop(std::string_view troopName, uint8_t teamIndex, engine::Vector3 position,
                    engine::Quaternion rotation, const std::vector<int>& talentsLevel, int defaultClothSet,
                    const PreAppear& cbOnPreAppear, float spellChance, bool applyTextureCloth, bool isLeader,
                    int networkId, const UnitRoammingData* unitData, bool isForceSetAllyCloth, float bonusStats);
  // A god (unit-data form, no talents, set 5 for "Achiles") with its arrival: lights dim, its meteor
  // falls, it appears, enemies in its sight are knocked down when asked, the camera shakes. None when
  // the template is not a god (that troop still arrives).
  TroopGod* SpawnGod(std::string_view name, uint8_t teamIndex, engine::Vector3 position, int networkId,
                     bool knockDownEnemy);
  // The horse castle "TavrinHorse" (or the given template): its food, the first record's talents and
  // the "TavrinHorse" sheet's statistics.
  Castle* SpawnTavrinHorse(uint8_t teamIndex, engine::Vector3 position, engine::Quaternion rotation,
                           const std::vector<UnitRoammingData>& unitRoammings, int availableFood,
                           const std::function<void(Castle*)>& cbOnPreAppear, int networkId);
  Castle* SpawnTavrinHorse(uint8_t teamIndex, engine::Vector3 position, engine::Quaternion rotation,
                           const std::vector<UnitRoammingData>& unitRoammings, int availableFood,
                           const std::function<void(Castle*)>& cbOnPreAppear, std::string_view templateName,
                           int networkId);
  bool SpawnDeadDeer(engine::Vector3 position, engine::Quaternion rotation, float hitPoint, int networkId);
  // A team's castle: base statistics all 0 but the hit points, its food and talents, then its horse bonus.
  Castle* SpawnCastle(std::string_view name, uint8_t teamIndex, engine::Vector3 position, engine::Quaternion rotation,
                      float hitPoint, int defaultFood, const std::vector<int>& talentLevels, int networkId);

  // Deactivates every handed-out unit of the three pools.
  void ClearAll();
  // Active troops, then castles, then dead deer, each in pool order.
  std::vector<Unit*> GetAllUnitActive();
  // Debug hook of the units' scans; draws nothing.
  void DrawCircleLinesXZ(engine::Vector3, float, engine::Color) {}

  // Queued requests not yet served, and results not yet collected.
  size_t PendingQueueCount() const { return findQueueDic.size(); }
  size_t ReadyQueueCount() const { return findQueueResult.size(); }

 private:
  struct FollowerCount {
    int melee = 0;
    int ranged = 0;
  };
  // Followers of every working target, counted once per search, keyed by the target's instance id.
  std::vector<std::pair<uint64_t, FollowerCount>> CountFollowers();
  static FollowerCount CountOf(const std::vector<std::pair<uint64_t, FollowerCount>>& counts, const Unit* unit);
  static bool PassesTeam(int finderTeam, int unitTeam, FindTeamFilt filtTeam);
  static bool CapsFull(const Unit* unit, FollowerCount count);
  Troop* PrepareSpawned(Troop* troop);
  engine::Routine ServeQueue();
  engine::Routine GodArrival(engine::Handle<Troop> god, engine::Vector3 position, bool knockDownEnemy);

  engine::Handle<TroopPool> troopPool_;
  engine::Handle<CastlePool> castlePool_;
  engine::Handle<DeadDeerPool> deadDeerPool_;
  // Pending requests, first come first served; results waiting for their finder.
  std::vector<std::pair<engine::Handle<Unit>, FindQueueItem>> findQueueDic;
  std::vector<std::pair<engine::Handle<Unit>, std::vector<engine::Handle<Troop>>>> findQueueResult;
};
