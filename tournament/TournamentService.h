#pragma once
// The tournament's server side as far as the game reaches it so far: the maintenance mark the time sync
// stores, and the ranking report of a finished match.
#include <cstdint>
#include <functional>

#include "services/server/GameClientCode.h"
#include "tournament/ClientUserData.h"
#include "tournament/TournamentResultType.h"

class TournamentService {
 public:
  static inline int64_t TimeMaintainance = 0;  // Unix seconds

  using RankingCallback = std::function<void(GameClientCode code, int value)>;
  // Posts the opponent's token, rating, name, country and the result to "update-tournament-ranking"
  // (the player's own record is not sent). The reply's integer on a readable 200 answer, else
  // ERROR_PARAM and 0.
  static void UpdateTournamentRanking(const ClientUserData& own, const ClientUserData& other,
                                      TournamentResultType result, RankingCallback callback, bool canShowLoading);
  static GameClientCode ReadRankingReply(int status, const std::string& body, int& value);
};
