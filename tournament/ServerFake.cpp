#include "tournament/ServerFake.h"

#include <cstdint>
#include <limits>

#include "core/DateTime.h"
#include "core/Log.h"
#include "engine/tween/Tweens.h"
#include "services/GameClientCode.h"
#include "services/GameConfigResponse.h"
#include "services/HttpConstants.h"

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

void ServerFake::CreatePOST(const std::string& url, const nlohmann::json& /*param*/,
                            std::function<void(int, const std::string&)> callback) {
  Log::Info("TourV2 CreatePOST url " + url);
  // The answer is computed now, at request time.
  const std::string body = EndpointOf(url) == HttpConstants::GetGameConfig ? GetGameConfig() : std::string();
  engine::Tweens::NewSequence().AppendInterval(kReplyDelay).AppendCallback([callback = std::move(callback), body] {
    if (callback) callback(200, body);
  });
}
