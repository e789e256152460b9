#pragma once
// The tournament's process-wide state, as far as the tournament entry of the panel controller needs it:
// the cloud configuration (lowest allowed app version, battle time limit, rating rule, the opponent's
// spell chance), both sides' records, the time of the next data refresh, and the two waiting refresh
// routines (season and grand season) a new request replaces; and the rating change of a result.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "tournament/ClientUserData.h"

class TournamentManager : public Singleton<TournamentManager> {
 public:
  struct ServerConfig {
    int requireVersionCode = 0;  // the lowest app version allowed to enter
    int limitTimeBattle = 0;     // seconds; above 0 a battle times out
    int eloStart = 1000;         // the lowest rating a result leaves
    std::vector<float> mutationRank{40.0f, 30.0f, 15.0f, 10.0f};  // K by rating band
    float troopSkillRate = 0.5f;  // the opponent troops' spell chance
  };
  static constexpr int kMaxElo = 5000;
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
  void SetIsInitForTests(bool value) { isInit_ = value; }

  // The change of the player's rating for a result (a TournamentResultType value): 0 for a draw; else
  // K × (S − E) cut toward zero, the new rating kept between eloStart and 5000.
  int CalculateElo(int result, int youElo, int eloOtherPlayer) const;
  // K: the band's entry of mutationRank (below 1600, 2000, 2400, else the last); 0 when it is missing.
  float getCoefficientElo(int youElo) const;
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
