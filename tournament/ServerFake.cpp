/*
 * Answers the game's server requests inside the process. CreatePOST picks a reply by the last part
 * of the URL, and a canned reply set by a test goes before the built-in ones. The reply is fixed
 * at the call but handed over later through a tween. The player record and the canned replies are
 * static and outlive a request, until ResetForTests clears them.
 */
#include "tournament/ServerFake.h"

#include <cstdint>
#include <limits>

#include "core/DateTime.h"
#include "core/Log.h"
#include "engine/tween/Tweens.h"
#include "services/server/GameClientCode.h"
#include "services/server/GameConfigResponse.h"
#include "services/server/HttpConstants.h"

// "a/b/c" gives "c"; without a slash the whole text is the endpoint. The result points into the
// caller's string and must not outlive it.
std::string_view ServerFake::EndpointOf(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

std::string ServerFake::GetGameConfig() {
  GameConfigResponse config;
  config.time = DateTime::LocalNow();
  config.tournamentTimeMaintenanceSecs = std::numeric_limits<int64_t>::min();
  return nlohmann::json{{"code", static_cast<int>(GameClientCode::SUCCESS)}, {"data", config}}.dump();
}

std::string ServerFake::Envelope(const nlohmann::json& data) {
  return nlohmann::json{{"code", static_cast<int>(GameClientCode::SUCCESS)}, {"data", data}}.dump();
}

void ServerFake::ResetForTests() {
  PlayerRecord().reset();
  Canned().clear();
}

// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, std::pair<int, std::string>, std::less<>>& ServerFake::Canned() {
  static std::map<std::string, std::pair<int, std::string>, std::less<>> canned;
  return canned;
}

// Replaces an earlier reply for the same endpoint and stays in force for every later request to
// it.
void ServerFake::SetCannedReplyForTests(const std::string& endpoint, int status, std::string body) {
  Canned()[endpoint] = {status, std::move(body)};
}

std::optional<nlohmann::json>& ServerFake::PlayerRecord() {
  static std::optional<nlohmann::json> record;
  return record;
}

void ServerFake::CreatePOST(const std::string& url, const nlohmann::json& param,
                            std::function<void(int, const std::string&)> callback) {
  Log::Info("TourV2 CreatePOST url " + url);
  // The answer is computed now, at request time.
  const std::string_view endpoint = EndpointOf(url);
  // An endpoint that no branch matches is answered with 200 and an empty body.
  int status = 200;
  std::string body;
  if (auto canned = Canned().find(endpoint); canned != Canned().end()) {
    status = canned->second.first;
    body = canned->second.second;
  } else if (endpoint == HttpConstants::GetGameConfig) {
    body = GetGameConfig();
  } else if (endpoint == HttpConstants::GetEvent) {
    body = Envelope(nlohmann::json::array());
  } else if (endpoint == HttpConstants::GetPlayer) {
    // The first body received is the player's record for the rest of the run.
    if (!PlayerRecord()) PlayerRecord() = param;
    body = Envelope(*PlayerRecord());
  } else if (endpoint == HttpConstants::GetTournamentConfig) {
    body = Envelope(nlohmann::json{{"version_code", 1}, {"tournament_time_maintenance", 0}});
  } else if (endpoint == HttpConstants::UpdateName) {
    // Only a token and a bounded name are taken; anything else is refused as a server would.
    const auto name = param.is_object() ? param.find("user_name") : param.end();
    const auto token = param.is_object() ? param.find("auth_token") : param.end();
    if (name != param.end() && name->is_string() && !name->get_ref<const std::string&>().empty() &&
        name->get_ref<const std::string&>().size() <= kMaxNameBytes && token != param.end() && token->is_string()) {
      body = Envelope(*name);
    } else {
      Log::Error("TourV2 update-name refused");
      status = 400;
    }
  } else if (endpoint == HttpConstants::FindPlayerAI) {
    // No cloud database of opponents is reachable from here.
    Log::Error("TourV2 Opponent is null!");
    status = 403;
  }
  // Status and body are captured by value, as the locals are gone when the delay ends. Tests must
  // let tweens run before they expect a reply.
  engine::Tweens::NewSequence().AppendInterval(kReplyDelay).AppendCallback([callback = std::move(callback), status, body] {
    if (callback) callback(status, body);
  });
}
