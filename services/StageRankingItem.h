#pragma once
// One entry of a stage leaderboard: who, from where, how fast, with how many magic books, and its place.
// Rows read from a reply never carry a player's token: a row is named by its opaque id, and the reply
// flags the caller's own row. The token is only ever sent, for the caller's own result.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

class StageRankingItem {
 public:
  StageRankingItem() = default;
  StageRankingItem(std::string authToken, std::string countryCode, std::string userName, int64_t timePlaySeconds,
                   int magicBookUse)
      : authToken(std::move(authToken)),
        countryCode(std::move(countryCode)),
        userName(std::move(userName)),
        timePlaySeconds(timePlaySeconds),
        magicBookUse(magicBookUse) {}

  std::string authToken;  // the caller's own, for the update request; empty in rows from a reply
  std::string countryCode;
  std::string userName;
  int64_t timePlaySeconds = 0;
  int magicBookUse = 0;
  int64_t Rank = 0;     // counted from 0; not on the wire
  std::string rowId;    // "row_id": the server's opaque name of the row
  bool isOwner = false; // "is_owner": the row of the player who asked
};

// Writes the request form ("auth_token", "country_code", "user_name", "time_play", "magic_book_use").
void to_json(nlohmann::json& j, const StageRankingItem& item);
// Reads a reply row; any "auth_token" in it is ignored.
void from_json(const nlohmann::json& j, StageRankingItem& item);
