#include "tournament/TournamentManager.h"

#include "core/GameSetup.h"
#include "core/TimeManager.h"

void TournamentManager::RoutineSlot::Stop() {
  if (engine::Behaviour* b = owner.Get(); b && id) b->StopCoroutine(id);
  owner = nullptr;
  id = {};
}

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
