#pragma once
// One scripted wave of enemy troops (campaign stages, Olympus stages, hell nights).
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/AssetReader.h"

class WaveScenario {
 public:
  float delayedSpawnTime = 0.0f;  // seconds before the wave
  float delayedPushTime = 0.0f;   // seconds after the wave's last troop before the push
  float mutationRate100 = 0.0f;   // percent: talent mutation and spell chance of the wave's troops
  std::vector<AllTroopName> troops;
};

void ReadWaveScenario(AssetReader& reader, WaveScenario& wave);
