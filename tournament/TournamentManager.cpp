/*
 * Turns a match result into a rating change, resets the tournament state, and keeps hold of
 * waiting routines so that they can be stopped.
 */
#include "tournament/TournamentManager.h"

#include "core/GameSetup.h"
#include "core/TimeManager.h"

#include <algorithm>
#include <cmath>

void TournamentManager::RoutineSlot::Stop() {
  if (engine::Behaviour* b = owner.Get(); b && id) b->StopCoroutine(id);
  owner = nullptr;
  id = {};
}

// Only records the routine; one already held has to be stopped first, or its id is lost.
void TournamentManager::RoutineSlot::Hold(engine::Behaviour* by, engine::RoutineId routine) {
  owner = by;
  id = routine;
}

void TournamentManager::ClearData() {
  isInit_ = false;
  YourData = {};
  EnemyData = {};
  SeverConfig = {};
  if (GameSetup* setup = GameSetup::Instance()) SeasonEnd = setup->TimeUTC().EndTimeOfDaySeconds();
}

float TournamentManager::getCoefficientElo(int youElo) const {
  // A rating of exactly 1600 falls in band 1. With a two-entry list, band 3 reads entry 1.
  const size_t band = youElo < 1600 ? 0 : youElo < 2000 ? 1 : youElo < 2400 ? 2 : 3;
  const auto& k = SeverConfig.mutationRank;
  if (k.empty()) return 0.0f;
  return k[std::min(band, k.size() - 1)];
}

int TournamentManager::CalculateElo(int result, int youElo, int eloOtherPlayer) const {
  if (result == 0) return 0;
  // Each quotient in single precision, each power in double precision.
  const double p = std::pow(10.0, static_cast<double>(static_cast<float>(youElo) / 400.0f));
  const double q = std::pow(10.0, static_cast<double>(static_cast<float>(eloOtherPlayer) / 400.0f));
  const double expected = p / (p + q);
  const double score = result == 1 ? 1.0 : 0.0;
  // Two players at 1005 have expected 0.5; with K 40 a loss gives -20, so 985, which eloStart 1000
  // lifts back to 1000: the change returned is -5.
  int updated = youElo + static_cast<int>(std::trunc(getCoefficientElo(youElo) * (score - expected)));
  if (updated < SeverConfig.eloStart) updated = SeverConfig.eloStart;
  if (updated > kMaxElo) updated = kMaxElo;
  return updated - youElo;
}
