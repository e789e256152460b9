#pragma once
// The reply data of "get-game-config": the server's time (as ISO 8601 text) and the tournament's
// maintenance mark.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"

class GameConfigResponse {
 public:
  DateTime time;
  int64_t tournamentTimeMaintenanceSecs = 0;
};

// {"time": "yyyy-MM-ddTHH:mm:ss.ffffff", "tournament_time_maintenance": n}; a time that does not read
// throws, as any malformed member does.
void to_json(nlohmann::json& j, const GameConfigResponse& r);
void from_json(const nlohmann::json& j, GameConfigResponse& r);
