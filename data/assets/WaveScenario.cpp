/*
 * Fills a wave from its asset record, reading each field under its own name.
 */
#include "data/assets/WaveScenario.h"

void ReadWaveScenario(AssetReader& reader, WaveScenario& wave) {
  reader.Read("delayedSpawnTime", wave.delayedSpawnTime);
  reader.Read("delayedPushTime", wave.delayedPushTime);
  reader.Read("mutationRate100", wave.mutationRate100);
  reader.Read("troops", wave.troops);
}
