/*
 * Maps the hell-mode JSON onto the asset's public fields, with small readers for the nested
 * records; it does no calculation of its own.
 */
#include "data/assets/HellModeAsset.h"

namespace {

void ReadNight(AssetReader& reader, HellModeNight& night) { reader.ReadList("waves", night.waves, ReadWaveScenario); }

void ReadNightReward(AssetReader& reader, NightReward& reward) {
  reader.Read("InterstitialAdsRate", reward.InterstitialAdsRate);
  reader.Read("items", reward.items, ReadListRandomItem);
}

}  // namespace

void HellModeAsset::ReadFields(AssetReader& reader) {
  reader.Read("playerTroops", playerTroops);
  reader.Read("playertFoods", playertFoods);
  reader.ReadList("nights", nights, ReadNight);
  reader.Read("minDamageMultiplier", minDamageMultiplier);
  reader.Read("maxDamageMultiplier", maxDamageMultiplier);
  reader.Read("minHealthMultiplier", minHealthMultiplier);
  reader.Read("maxHealthMultiplier", maxHealthMultiplier);
  // A single night, not a list, but read by the same function as `nights`, so both share the
  // `waves` layout.
  reader.Read("nightmareNight", nightmareNight, ReadNight);
  reader.ReadList("nightRewards", nightRewards, ReadNightReward);
}
