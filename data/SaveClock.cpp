/*
 * Chooses between the clocks given to SetClocks and those of the GameSetup instance.
 */
#include "data/SaveClock.h"

#include "core/GameSetup.h"
#include "core/TimeManager.h"

namespace {
const TimeManager* g_local = nullptr;
const TimeManager* g_utc = nullptr;
}  // namespace

const TimeManager* SaveClock::Local() {
  // One clock set is enough to bypass GameSetup: with only the UTC clock set, Local() returns
  // null.
  if (g_local || g_utc) return g_local;
  GameSetup* setup = GameSetup::Instance();
  return setup ? &setup->TimeLocal() : nullptr;
}

const TimeManager* SaveClock::Utc() {
  if (g_local || g_utc) return g_utc;
  GameSetup* setup = GameSetup::Instance();
  return setup ? &setup->TimeUTC() : nullptr;
}

void SaveClock::SetClocks(const TimeManager* local, const TimeManager* utc) {
  g_local = local;
  g_utc = utc;
}
