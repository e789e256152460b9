#pragma once
// The Olympus challenge: its stages by index and the scales every Olympus enemy gets.
// Resource "OlympusLevelsData".
#include <string>
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/WaveScenario.h"
#include "engine/core/Math.h"

class OlympusStage {
 public:
  std::string icon;  // sprite path
  float iconOffsetX = 0.0f;
  std::string description;  // localisation term
  std::string introHeader;
  std::string introBody;  // localisation term
  std::string leader;     // god template
  engine::Vector2 leaderSpawnDelayRange;  // seconds before the leader enters: least x, most y
  int coinPerDay = 0;                     // the stage's daily coin cap
  int playerDefaultFood = 0;
  std::vector<AllTroopName> playerDefaultTroops;
  std::vector<WaveScenario> waveScenarios;
};

class OlympusAsset : public ConfigAsset<OlympusAsset> {
 public:
  std::vector<OlympusStage> stages;
  float attackDamageScale = 2.0f;
  float attackTimeScale = 1.25f;
  float hitPointScale = 2.0f;
  float speedScale = 0.45f;
  float speedMin = 1.1f;  // lowest speed after speedScale
  int OlympusRateCoin = 0;

 private:
  friend class ConfigAsset<OlympusAsset>;
  void ReadFields(AssetReader& reader);
};
