/*
 * Funnels the game's events and user properties into one analytics service. The specialised
 * methods build a JSON object and go through LogEvent, and the numeric properties become text
 * first, so the permission flag is checked in just two places, right before the service is used.
 */
#include "services/GameAnalytics.h"

#include <cmath>

#include "engine/core/JsonMath.h"
#include "platform/analytics/LocalAnalytics.h"

namespace {
// The service's standard parameter names.
constexpr const char* kParamSource = "source";
constexpr const char* kParamCurrencyName = "virtual_currency_name";
constexpr const char* kParamValue = "value";
constexpr const char* kParamCharacter = "character";
constexpr const char* kParamContent = "content";
constexpr const char* kParamContentType = "content_type";

// Going through a JSON float keeps the text short; converting the float to double first would
// expose its binary error.
std::string FloatText(float value) {
  // The shortest text that reads back as the same float ("0.3", not "0.30000001192092896").
  nlohmann::json j = engine::JsonFloat(value);
  return j.dump();
}
}  // namespace

void GameAnalytics::SetService(std::shared_ptr<platform::IAnalytics> service) { service_ = std::move(service); }

platform::IAnalytics& GameAnalytics::Service() {
  // Created on demand, so a service set before the first use means the local one is never built.
  if (!service_) service_ = std::make_shared<platform::LocalAnalytics>();
  return *service_;
}

void GameAnalytics::LogEvent(std::string_view name) { LogEvent(name, nlohmann::ordered_json::object()); }

void GameAnalytics::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
  // Checked before Service() is called, so a forbidden event does not create the local backend
  // either.
  if (!canLogEvent) return;
  Service().LogEvent(name, params);
}

void GameAnalytics::LogUserProperty(std::string_view name, int64_t value) {
  LogUserProperty(name, std::string_view(std::to_string(value)));
}

void GameAnalytics::LogUserProperty(std::string_view name, float value) { LogUserProperty(name, std::string_view(FloatText(value))); }

void GameAnalytics::LogUserProperty(std::string_view name, std::string_view value) {
  if (!canLogEvent) return;
  Service().SetUserProperty(name, value);
}

// From 100 to 97.5 the difference is -2.5: the event is "spend_currency" with value 2, as the sign
// only picks the name. A change of 0.4 is still sent, with value 0; only an exactly equal amount
// is skipped.
void GameAnalytics::LogCurrencyChange(std::string_view name, std::string_view source, float old, float current) {
  const float difference = current - old;
  if (difference == 0.0f) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (!source.empty()) params[kParamSource] = std::string(source);
  params[kParamCurrencyName] = std::string(name);
  params[kParamValue] = engine::JsonFloat(std::nearbyint(std::fabs(difference)));
  LogEvent(difference > 0.0f ? "earn_currency" : "spend_currency", params);
}

void GameAnalytics::ArtifactUnlocked(int unitType, int troopClothSets, std::string_view unlockType) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params[kParamCharacter] = unitType;
  params[kParamContent] = troopClothSets;
  params[kParamContentType] = std::string(unlockType);
  LogEvent("artifact_unclocked", params);
}
