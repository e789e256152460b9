#pragma once
// The hell mode: the player's start, the fixed nights, the per-night growth of enemies after them and
// the reward settings by band of nights. Resource "HellModeSetting".
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListRandomItem.h"
#include "data/assets/WaveScenario.h"

class HellModeNight {
 public:
  std::vector<WaveScenario> waves;
};

// Rewards of one band of nights: the table's own point is the drop chance in percent.
class NightReward {
 public:
  int InterstitialAdsRate = 0;  // percent chance of an interstitial when nothing drops
  ListRandomItem items;
};

class HellModeAsset : public ConfigAsset<HellModeAsset> {
 public:
  std::vector<AllTroopName> playerTroops;
  int playertFoods = 500;
  std::vector<HellModeNight> nights;
  float minDamageMultiplier = 0.0f;  // percent per extra night
  float maxDamageMultiplier = 0.0f;
  float minHealthMultiplier = 0.0f;
  float maxHealthMultiplier = 0.0f;
  HellModeNight nightmareNight;
  std::vector<NightReward> nightRewards;

 private:
  friend class ConfigAsset<HellModeAsset>;
  void ReadFields(AssetReader& reader);
};
