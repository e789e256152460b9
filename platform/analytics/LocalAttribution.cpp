/*
 * Writes attribution calls as lines into the analytics file through LocalAnalytics::AppendLine, so
 * both kinds of record share one sequence. Log is the exception and goes to the engine's log.
 */
#include "platform/analytics/LocalAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/analytics/LocalAnalytics.h"

namespace platform {

namespace {
void Record(nlohmann::ordered_json line) { LocalAnalytics::AppendLine(line); }
}  // namespace

void LocalAttribution::SetIsDebug(bool debug) {
  Record({{"type", "attribution"}, {"name", "set_debug"}, {"value", debug}});
}

void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) {
  // The key and id are reduced to booleans here. The receiver is only compared with null and not
  // kept, which is why ForgetReceiver has nothing to do.
  Record({{"type", "attribution"},
          {"name", "init"},
          {"has_dev_key", !devKey.empty()},
          {"has_app_id", !appId.empty()},
          {"conversion_callbacks", receiver != nullptr}});
}

void LocalAttribution::StartSDK() { Record({{"type", "attribution"}, {"name", "start"}}); }

void LocalAttribution::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  // Starting from an explicit object makes an event without values write {} and not null.
  nlohmann::ordered_json v = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) v[key] = value;
  Record({{"type", "attribution_event"}, {"name", std::string(name)}, {"values", v}});
}

void LocalAttribution::Log(std::string_view tag, std::string_view text) {
  engine::Debug::Log("[Attribution] " + std::string(tag) + " " + std::string(text));
}

}  // namespace platform
