#pragma once
// The tournament's server side as far as the game reaches it so far: the maintenance mark the time sync
// stores, the ranking report of a finished match and the player's new name.
#include <cstdint>
#include <functional>
#include <string>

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

  // The longest name the server is sent, in bytes (16 code points of up to 4 bytes each).
  static constexpr size_t kMaxNameBytes = 64;
  using ChangeNameCallback = std::function<void(GameClientCode code, const std::string& body)>;
  // Posts the player's token and the name under "user_name" to "update-name" and reports the reply's
  // code. An empty or over-long name is not sent: ERROR_PARAM at once.
  static void ChangeName(const ClientUserData& authToken, const std::string& name, ChangeNameCallback callback,
                         bool canShowLoading);
  // The envelope's code of a readable 200 answer, else ERROR_PARAM.
  static GameClientCode ReadChangeNameReply(int status, const std::string& body);
};
