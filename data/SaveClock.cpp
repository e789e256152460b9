#include "data/SaveClock.h"

#include "core/GameSetup.h"
#include "core/TimeManager.h"

namespace {
const TimeManager* g_local = nullptr;
const TimeManager* g_utc = nullptr;

// The root object's clocks, once it carries them.
template <class S>
const TimeManager* RootLocal(S* setup) {
  if constexpr (requires { setup->TimeLocal(); }) {
    return &setup->TimeLocal();
  } else {
    return nullptr;
  }
}
template <class S>
const TimeManager* RootUtc(S* setup) {
  if constexpr (requires { setup->TimeUTC(); }) {
    return &setup->TimeUTC();
  } else {
    return nullptr;
  }
}
}  // namespace

const TimeManager* SaveClock::Local() {
  if (g_local || g_utc) return g_local;
  GameSetup* setup = GameSetup::Instance();
  return setup ? RootLocal(setup) : nullptr;
}

const TimeManager* SaveClock::Utc() {
  if (g_local || g_utc) return g_utc;
  GameSetup* setup = GameSetup::Instance();
  return setup ? RootUtc(setup) : nullptr;
}

void SaveClock::SetClocks(const TimeManager* local, const TimeManager* utc) {
  g_local = local;
  g_utc = utc;
}
