#pragma once
// The stage leaderboards fetched from the game server. The interim service fetches none, so its cache
// is empty. May be absent (callers check Current()).
#include "services/OptionalService.h"

class StageRankingService : public OptionalService<StageRankingService> {
 public:
  virtual ~StageRankingService() = default;
  // Forgets every stage's fetched leaderboard, so the next look-up asks the server again.
  virtual void ClearCache() {}
};
