/*
 * Fetches the game configuration through GameClient and applies it to the tournament service and
 * the root object's clock. Every failure, from a bad status to malformed data, ends as false in
 * the caller's callback.
 */
#include "services/GameClientService.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "services/GameClient.h"
#include "services/GameClientCode.h"
#include "services/GameConfigResponse.h"
#include "services/HttpConstants.h"
#include "tournament/TournamentService.h"
#include "engine/io/JsonRead.h"

bool GameClientService::ApplyGameConfigReply(int status, const std::string& body) {
  if (status != GameClientStatusCode::SUCCESS) return false;
  try {
    const nlohmann::json envelope = engine::ParseJson(body);
    if (envelope.is_discarded()) throw std::runtime_error("the reply is not readable JSON");
    // A readable refusal, such as SERVER_MAINTAIN, returns false without a log entry, whereas a
    // missing code throws and is logged.
    if (envelope.at("code").get<int>() != static_cast<int>(GameClientCode::SUCCESS)) return false;
    // The data is converted in full before anything is stored, so a throw here leaves the
    // maintenance time and the clock untouched.
    const GameConfigResponse config = envelope.at("data").get<GameConfigResponse>();
    TournamentService::TimeMaintainance = config.tournamentTimeMaintenanceSecs;
    // Without a root object the clock is skipped, yet the reply still counts as applied.
    if (GameSetup* setup = GameSetup::Instance())
      setup->TimeUTC().Setup(config.time, true, setup->timeSecondsInDay);
    return true;
  } catch (const std::exception& e) {
    // An empty body (no envelope) lands here too.
    Log::Exception(e);
    return false;
  }
}

void GameClientService::SyncTimeWithServer(bool canShowLoading, std::function<void(bool)> callback) {
  const GameSetup* setup = GameSetup::Instance();
  const std::string url = (setup ? setup->ServerUrl() : std::string()) + std::string(HttpConstants::GetGameConfig);
  GameClient::Instance().CreatePOST(
      url, nullptr,
      [callback = std::move(callback)](int status, const std::string& body) {
        const bool ok = ApplyGameConfigReply(status, body);
        if (callback) callback(ok);
      },
      canShowLoading);
}
