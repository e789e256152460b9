/*
 * Loads one stage scenario, checks the values that have a fixed range, and prepares its bot data
 * for battle. ReadFields fills the asset, using the local readers for troop sets, bosses and
 * talents. After loading, UpdateRemoteBalance may overwrite the bonus statistic in the asset
 * itself, while CloneBotTroopSet leaves the asset alone and returns copies with their spawn shares
 * worked out.
 */
#include "data/assets/StageScenarioAsset.h"

#include "engine/core/JsonMath.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {

// These strings are both the keys read from the asset and the keys stored in battleStats, so
// renaming one changes the input format and what users of battleStats must look up.
constexpr const char* kBattleStats[] = {
    "hitPoint",      "damageBlock",    "attackDamage",           "attackRange",      "sightRange", "baseAttackTime",
    "movementSpeed", "criticalChance", "reduceSpawnTimePercent", "attackKillPercent"};

void ReadBotTroopSet(AssetReader& reader, BotTroopSet& set) {
  reader.Read("troop", set.troop);
  reader.Read("spawnRate", set.spawnRate);
  // CloneBotTroopSet divides by the sum of these rates; a negative one could cancel others out and
  // give shares outside 0 to 1.
  reader.Require(set.spawnRate >= 0.0f, "spawnRate", "a spawn rate must be 0 or more");
  reader.Read("spawnLimit", set.spawnLimit);
  reader.Read("mutationTalentRate", set.mutationTalentRate);
  reader.Read("mutationSpellRate", set.mutationSpellRate);
  reader.Read("artifact", set.artifact);
  reader.Read("applySkinArtifact", set.applySkinArtifact);
  reader.Read("priorityDetectEnemy", set.priorityDetectEnemy);
}

// Builds a fresh object with exactly the names in kBattleStats and then replaces stats with it, so
// nothing stats held before survives.
void ReadBattleStats(AssetReader& reader, nlohmann::json& stats) {
  nlohmann::json checked = nlohmann::json::object();
  for (const char* name : kBattleStats) {
    // Declared inside the loop so each statistic starts from 0 and cannot inherit the previous
    // one's value.
    float value = 0.0f;
    reader.Read(name, value);
    checked[name] = engine::JsonFloat(value);
  }
  stats = std::move(checked);
}

void ReadBoss(AssetReader& reader, LateGameBoss& boss) {
  reader.Read("troopName", boss.troopName);
  reader.Read("battleStats", boss.battleStats, ReadBattleStats);
  reader.Read("artifact", boss.artifact);
  reader.Read("applySkinArtifact", boss.applySkinArtifact);
  reader.Read("priorityDetectEnemy", boss.priorityDetectEnemy);
  reader.Read("autoSpeelChance", boss.autoSpeelChance);
  reader.Read("delayedSpawnTime", boss.delayedSpawnTime);
  reader.Read("mutationNotEvadeRate", boss.mutationNotEvadeRate);
  reader.Read("vfxReveal", boss.vfxReveal);
}

void ReadTalent(AssetReader& reader, PlayerTroopTalent& talent) {
  reader.Read("unit", talent.unit);
  reader.Read("talentLevels", talent.talentLevels);
}

}  // namespace

void StageScenarioAsset::ReadFields(AssetReader& reader) {
  reader.Read("introHeader", introHeader);
  reader.Read("introBody", introBody);
  reader.Read("playerAlterCastle", playerAlterCastle);
  reader.Read("playerDefaultGuardian", playerDefaultGuardian);
  reader.Read("playerDefaultFoods", playerDefaultFoods);
  reader.Read("playerDefaultTroops", playerDefaultTroops);
  reader.Read("castleTemplate", castleTemplate);
  reader.Read("castleHitPoint", castleHitPoint);
  reader.Read("botDefaultFoods", botDefaultFoods);
  reader.Read("botDefaultTroops", botDefaultTroops);
  reader.Read("botReinforcementTroops", botReinforcementTroops);
  reader.Read("attackFrequencyMinTime", attackFrequencyMinTime);
  reader.Read("attackFrequencyMaxTime", attackFrequencyMaxTime);
  reader.Read("powerDiffThresholdToDef", powerDiffThresholdToDef);
  reader.Read("powerDiffThresholdToAtk", powerDiffThresholdToAtk);
  reader.Read("spawnFrequencyMinTime", spawnFrequencyMinTime);
  reader.Read("spawnFrequencyMaxTime", spawnFrequencyMaxTime);
  reader.Read("tourV2SpawnFrequencyDefault", tourV2SpawnFrequencyDefault);
  reader.ReadList("botTroopSet", botTroopSet, ReadBotTroopSet);
  reader.ReadList("waveScenarios", waveScenarios, ReadWaveScenario);
  reader.Read("unlockTroops", unlockTroops);
  // An enum variable can hold a number that has no enumerator, so each value is checked as an int;
  // 3 and 6 pass, 2 and 7 do not.
  for (DefaultLockedTroops troop : unlockTroops) {
    const int v = static_cast<int>(troop);
    reader.Require(v >= 3 && v <= 6, "unlockTroops", "an unlockable troop must be 3 to 6");
  }
  reader.Read("goldBonus", goldBonus);
  reader.Read("expBonus", expBonus);
  reader.Read("environmentStyle", environmentStyle);
  const int style = static_cast<int>(environmentStyle);
  reader.Require(style >= 0 && style <= 3, "environmentStyle", "an environment style must be 0 to 3");
  // Both boss lists go through ReadBoss, so their entries have the same format.
  reader.ReadList("bosses", bosses, ReadBoss);
  reader.ReadList("battleBosses", battleBosses, ReadBoss);
  reader.Read("meatPositionChange", meatPositionChange);
  reader.Read("limitNumberTroop", limitNumberTroop);
  reader.Read("numberDefensePerUnit", numberDefensePerUnit);
  reader.Read("limitNumberDefenseEnemy", limitNumberDefenseEnemy);
  reader.Read("numberDefenseAllyPerUnit", numberDefenseAllyPerUnit);
  reader.Read("limitNumberDefenseAlly", limitNumberDefenseAlly);
  reader.Read("lockTroops", lockTroops);
  reader.Read("limitTimeBattleSeconds", limitTimeBattleSeconds);
  reader.Read("limitMeatBattle", limitMeatBattle);
  reader.Read("stageBalanceBonusStats", stageBalanceBonusStats);
  reader.ReadList("playerTroopTalentTest", playerTroopTalentTest, ReadTalent);
}

// The lookup key is the asset's name, so renaming a scenario file detaches it from its remote
// entry. The remote value replaces the bonus and is not added to it, which makes repeated calls
// harmless; without a remote entry the current value stays.
void StageScenarioAsset::UpdateRemoteBalance() {
  if (auto remote = GameRemoteConfig::Instance().GetStageBonusStats(Name()))
    stageBalanceBonusStats = remote->statsBonus;
}

std::vector<BotTroopSet> StageScenarioAsset::CloneBotTroopSet() const {
  std::vector<BotTroopSet> copies = botTroopSet;
  float sum = 0.0f;
  for (const BotTroopSet& set : botTroopSet) sum += set.spawnRate;
  // With no troop sets the loop body does not run, so the division by copies.size() never sees 0.
  for (BotTroopSet& copy : copies)
    copy.spawnPercent = sum > 0.0f ? copy.spawnRate / sum : 1.0f / static_cast<float>(copies.size());
  return copies;
}
