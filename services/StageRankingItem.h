#pragma once
// One entry of a stage leaderboard: who, from where, how fast, with how many magic books, and its place.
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

  std::string authToken;
  std::string countryCode;
  std::string userName;
  int64_t timePlaySeconds = 0;
  int magicBookUse = 0;
  int64_t Rank = 0;  // counted from 0
};

void to_json(nlohmann::json& j, const StageRankingItem& item);
void from_json(const nlohmann::json& j, StageRankingItem& item);
