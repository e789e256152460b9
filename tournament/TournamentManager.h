#pragma once
// The tournament's process-wide state, as far as the tournament entry of the panel controller needs it:
// the cloud configuration's lowest allowed app version, the player's record, the time of the next data
// refresh, and the two waiting refresh routines (season and grand season) a new request replaces.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "tournament/ClientUserData.h"

class TournamentManager : public Singleton<TournamentManager> {
 public:
  struct ServerConfig {
    int requireVersionCode = 0;  // the lowest app version allowed to enter
    int limitTimeBattle = 0;     // seconds; above 0 a battle times out
  };
  // A routine waiting on some behaviour; stopping it is safe once the behaviour is gone.
  struct RoutineSlot {
    engine::Handle<engine::Behaviour> owner;
    engine::RoutineId id;
    void Stop();
    void Hold(engine::Behaviour* by, engine::RoutineId routine);
  };

  // Not initialised, no record nor configuration, the season ending with the synchronised clock's day;
  // the next entry loads them again.
  void ClearData();

  bool IsInit() const { return isInit_; }
  ServerConfig SeverConfig;
  ClientUserData YourData;
  ClientUserData EnemyData;
  int64_t TimeRefresh = 0;  // Unix seconds of the next tournament data refresh
  int64_t SeasonEnd = 0;    // Unix seconds
  RoutineSlot seasonRefresh;
  RoutineSlot grandSeasonRefresh;

 private:
  bool isInit_ = false;
};
