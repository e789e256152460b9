#pragma once
// One campaign (or tournament) stage at one difficulty: both sides' start, the bot's castle, troop kinds,
// commander timings, waves and bosses, the rewards and limits. Found by path
// ("StageScenarios/Normal/StageScenario_07_normal"); its name is the file's base name. The bot troops'
// statistic bonus can be replaced from the remote configuration once per battle (UpdateRemoteBalance).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/DefaultLockedTroops.h"
#include "data/assets/EnvironmentStyle.h"
#include "data/assets/PlayerOwnedUnits.h"
#include "data/assets/WaveScenario.h"
#include "engine/core/Math.h"

// One troop kind the bot orders.
class BotTroopSet {
 public:
  float SpawnPercent() const { return spawnPercent; }
  void SetSpawnPercent(float value) { spawnPercent = value; }

  AllTroopName troop{};
  float spawnRate = 0.0f;  // 0..1, weight and chance of ordering this kind
  int spawnLimit = 0;      // most troops of this kind at once
  float mutationTalentRate = 0.0f;
  float mutationSpellRate = 0.0f;
  TroopClothSets artifact{};
  bool applySkinArtifact = false;
  PriorityUnitType priorityDetectEnemy{};
  float spawnPercent = 0.0f;  // share of spawnRate among all sets; written by CloneBotTroopSet, not authored
};

// A boss that enters during the battle or rises when the bot castle falls.
class LateGameBoss {
 public:
  AllTroopName troopName{};
  // The boss's base statistics as authored: an object of the ten battle statistics by name
  // (hitPoint, damageBlock, attackDamage, attackRange, sightRange, baseAttackTime, movementSpeed,
  // criticalChance, reduceSpawnTimePercent, attackKillPercent); members left out are 0.
  nlohmann::json battleStats = nlohmann::json::object();
  TroopClothSets artifact{};
  bool applySkinArtifact = false;
  PriorityUnitType priorityDetectEnemy{};
  int autoSpeelChance = 0;
  float delayedSpawnTime = 0.0f;
  float mutationNotEvadeRate = 0.0f;
  std::string vfxReveal;  // effect template
};

// Default talent levels of one player unit (authored for tests; nothing reads them).
class PlayerTroopTalent {
 public:
  PlayerOwnedUnits unit{};
  std::vector<int> talentLevels;
};

class StageScenarioAsset : public ConfigAsset<StageScenarioAsset> {
 public:
  // Takes the remote bonus for this asset's name when the remote configuration is ready and has one;
  // lasts while the asset stays loaded.
  void UpdateRemoteBalance();
  // Copies of the bot sets, each with its share of the summed spawn rates (equal shares when they sum to 0).
  std::vector<BotTroopSet> CloneBotTroopSet() const;

  float StageBalanceBonusStats() const { return stageBalanceBonusStats; }

  std::string introHeader;
  std::string introBody;
  std::string playerAlterCastle;  // castle template replacing the horse castle; empty: none
  AllGodsName playerDefaultGuardian{};
  int playerDefaultFoods = 0;  // below 0: no player castle
  std::vector<AllTroopName> playerDefaultTroops;
  std::string castleTemplate;  // the bot castle; empty: a bot without castle
  float castleHitPoint = 1000.0f;
  int botDefaultFoods = 0;
  std::vector<AllTroopName> botDefaultTroops;
  std::vector<AllTroopName> botReinforcementTroops;
  float attackFrequencyMinTime = 5.0f;  // seconds
  float attackFrequencyMaxTime = 10.0f;
  float powerDiffThresholdToDef = 0.2f;
  float powerDiffThresholdToAtk = 0.8f;
  float spawnFrequencyMinTime = 1.0f;  // seconds
  float spawnFrequencyMaxTime = 2.0f;
  engine::Vector2 tourV2SpawnFrequencyDefault{1.0f, 4.0f};  // seconds, from x to y
  std::vector<BotTroopSet> botTroopSet;
  std::vector<WaveScenario> waveScenarios;
  std::vector<DefaultLockedTroops> unlockTroops;
  int goldBonus = 1000;
  int expBonus = 50;
  EnvironmentStyle environmentStyle = EnvironmentStyle::Default;
  std::vector<LateGameBoss> bosses;
  std::vector<LateGameBoss> battleBosses;
  float meatPositionChange = 0.0f;
  int limitNumberTroop = 50;
  int numberDefensePerUnit = 3;
  int limitNumberDefenseEnemy = 3;
  int numberDefenseAllyPerUnit = 3;
  int limitNumberDefenseAlly = 3;
  std::vector<UnitType> lockTroops;
  int limitTimeBattleSeconds = 0;  // 0: no limit
  int limitMeatBattle = 0;
  float stageBalanceBonusStats = 0.0f;
  std::vector<PlayerTroopTalent> playerTroopTalentTest;

 private:
  friend class ConfigAsset<StageScenarioAsset>;
  void ReadFields(AssetReader& reader);
};
