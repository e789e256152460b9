/*
 * Loads the Olympus stages and the enemy scales from the asset reader. ReadFields passes ReadStage
 * to the list read for the stages, then reads the scales at the top level, since one set of them
 * serves all stages.
 */
#include "data/assets/OlympusAsset.h"

namespace {

void ReadStage(AssetReader& reader, OlympusStage& stage) {
  reader.Read("icon", stage.icon);
  reader.Read("iconOffsetX", stage.iconOffsetX);
  reader.Read("description", stage.description);
  reader.Read("introHeader", stage.introHeader);
  reader.Read("introBody", stage.introBody);
  reader.Read("leader", stage.leader);
  reader.Read("leaderSpawnDelayRange", stage.leaderSpawnDelayRange);
  reader.Read("coinPerDay", stage.coinPerDay);
  reader.Read("playerDefaultFood", stage.playerDefaultFood);
  reader.Read("playerDefaultTroops", stage.playerDefaultTroops);
  // Uses the same ReadWaveScenario as the campaign stages, so a change to that format affects both
  // assets.
  reader.ReadList("waveScenarios", stage.waveScenarios, ReadWaveScenario);
}

}  // namespace

void OlympusAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("stages", stages, ReadStage);
  reader.Read("attackDamageScale", attackDamageScale);
  reader.Read("attackTimeScale", attackTimeScale);
  reader.Read("hitPointScale", hitPointScale);
  reader.Read("speedScale", speedScale);
  reader.Read("speedMin", speedMin);
  reader.Read("OlympusRateCoin", OlympusRateCoin);
}
