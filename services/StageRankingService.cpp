#include "services/StageRankingService.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "services/server/GameClient.h"
#include "services/server/HttpConstants.h"
#include "engine/io/JsonRead.h"

void to_json(nlohmann::json& j, const StageRankingItem& item) {
  j = nlohmann::json{{"authToken", item.authToken},         {"countryCode", item.countryCode},
                     {"userName", item.userName},           {"timePlaySeconds", item.timePlaySeconds},
                     {"magicBookUse", item.magicBookUse},   {"rank", item.Rank}};
}

void from_json(const nlohmann::json& j, StageRankingItem& item) {
  item.authToken = j.value("authToken", std::string());
  item.countryCode = j.value("countryCode", std::string());
  item.userName = j.value("userName", std::string());
  item.timePlaySeconds = j.value("timePlaySeconds", int64_t{0});
  item.magicBookUse = j.value("magicBookUse", 0);
  item.Rank = j.value("rank", int64_t{0});
}

std::vector<StageRankingItem>* StageRankingService::GetStageRankingCache(int key) {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

GameClientCode StageRankingService::ReadReply(int status, const std::string& body, std::vector<StageRankingItem>& list) {
  list.clear();
  if (status != GameClientStatusCode::SUCCESS || body.empty()) return GameClientCode::FAIL;
  try {
    const nlohmann::json envelope = engine::ParseJson(body);
    if (envelope.is_discarded()) throw std::runtime_error("the reply is not readable JSON");
    const auto code = static_cast<GameClientCode>(envelope.at("code").get<int>());
    if (code == GameClientCode::SUCCESS && envelope.contains("data"))
      list = envelope.at("data").get<std::vector<StageRankingItem>>();
    return code;
  } catch (const std::exception& e) {
    Log::Exception(e);
    list.clear();
    return GameClientCode::FAIL;
  }
}

void StageRankingService::UpdateStageRanking(bool canShowLoading, int key, const StageRankingItem& item,
                                             UpdateCallback callback) {
  const GameSetup* setup = GameSetup::Instance();
  std::string url = setup ? setup->ServerUrl() : std::string();
  url.append(HttpConstants::UpdateStageRanking);
  const nlohmann::json param = {{"key", key},
                                {"authToken", item.authToken},
                                {"userName", item.userName},
                                {"countryCode", item.countryCode},
                                {"timePlaySeconds", item.timePlaySeconds},
                                {"magicBookUse", item.magicBookUse}};
  GameClient::Instance().CreatePOST(
      url, param,
      [callback = std::move(callback)](int status, const std::string& body) {
        std::vector<StageRankingItem> list;
        const GameClientCode code = ReadReply(status, body, list);
        if (callback) callback(code, list);
      },
      canShowLoading);
}
