/*
 * Translates game happenings into named events with JSON parameters and passes them to the
 * analytics service. The event methods funnel into LogEvent, and the property overloads into the
 * text one; these two and SetUserId hold the checks of canLogEvent. Attribution events take a
 * separate path through AttributionAnalytics and skip that check, so a method that sends both can
 * still send the second while logging is off. What is refused is dropped, not queued for later.
 */
#include "services/analytics/GameAnalytics.h"

#include <cmath>

#include "engine/core/JsonMath.h"
#include "services/analytics/AttributionAnalytics.h"
#include "platform/analytics/LocalAnalytics.h"

namespace {
// The service's standard parameter names.
constexpr const char* kParamSource = "source";
constexpr const char* kParamCurrencyName = "virtual_currency_name";
constexpr const char* kParamValue = "value";
constexpr const char* kParamCharacter = "character";
constexpr const char* kParamContent = "content";
// Only some methods use these constants. AdsImpression and others write the same key as a literal,
// so changing a constant alone would split one parameter into two names.
constexpr const char* kParamContentType = "content_type";
constexpr const char* kParamLevelName = "level_name";

std::string FloatText(float value) {
  // The shortest text that reads back as the same float ("0.3", not "0.30000001192092896").
  nlohmann::json j = engine::JsonFloat(value);
  return j.dump();
}
}  // namespace

void GameAnalytics::SetService(std::shared_ptr<platform::IAnalytics> service) { service_ = std::move(service); }

platform::IAnalytics& GameAnalytics::Service() {
  // Also covers a service that was set to null: the next use puts a local backend in its place.
  if (!service_) service_ = std::make_shared<platform::LocalAnalytics>();
  return *service_;
}

void GameAnalytics::LogEvent(std::string_view name) { LogEvent(name, nlohmann::ordered_json::object()); }

void GameAnalytics::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
  if (!canLogEvent) return;
  Service().LogEvent(name, params);
}

void GameAnalytics::LogUserProperty(std::string_view name, int64_t value) {
  // The temporary string lives until the call returns, so the view stays valid during it.
  LogUserProperty(name, std::string_view(std::to_string(value)));
}

void GameAnalytics::LogUserProperty(std::string_view name, float value) { LogUserProperty(name, std::string_view(FloatText(value))); }

void GameAnalytics::LogUserProperty(std::string_view name, std::string_view value) {
  if (!canLogEvent) return;
  Service().SetUserProperty(name, value);
}

void GameAnalytics::LogCurrencyChange(std::string_view name, std::string_view source, float old, float current) {
  const float difference = current - old;
  // An exact comparison: any difference, however small, counts as a change.
  if (difference == 0.0f) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (!source.empty()) params[kParamSource] = std::string(source);
  params[kParamCurrencyName] = std::string(name);
  // The sign is dropped because the event name carries the direction. From 100 to 97.5 the change
  // is -2.5, sent as "spend_currency" with 2; a rise of 0.4 is sent as "earn_currency" with 0.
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

void GameAnalytics::AdsImpression(std::string_view content, std::string_view location) {
  // A brace list of pairs that each start with a string becomes a JSON object, and ordered_json
  // keeps the pairs in the order written.
  LogEvent("ads_impression", {{"content_type", content}, {"location", location}});
  AttributionSendEvent("af_ad_view", {{"af_content_type", std::string(content)}, {"af_content_view", std::string(location)}});
}

void GameAnalytics::AdsComplete(std::string_view contentType, std::string_view location) {
  LogEvent("ads_complete", {{"content_type", contentType}, {"location", location}});
  AttributionSendEvent("af_ad_complete",
                       {{"af_content_type", std::string(contentType)}, {"af_content_view", std::string(location)}});
}

void GameAnalytics::MagicBookAdsShowed(std::string_view locationMap, std::string_view magicBookType) {
  LogEvent("magic_book_ads_showed", {{"location", locationMap}, {"content_type", magicBookType}});
}

// Here "location" and "content_type" hold numbers, while MagicBookAdsShowed sends text under the
// same keys.
void GameAnalytics::MagicBookAdsUse(int mode, int stage, int magicBookType) {
  LogEvent("magic_book_ads_use", {{"location", mode}, {"level", stage}, {"content_type", magicBookType}});
}

void GameAnalytics::LevelStart(std::string_view levelName) {
  LogEvent("level_start", {{kParamLevelName, levelName}});
  // Level "3" sends "level_start" with level_name "3", then "level_start_3" without parameters.
  std::string named = "level_start_";
  named.append(levelName);
  LogEvent(named);
}

void GameAnalytics::LevelEnd(std::string_view levelName, bool success) {
  const char* outcome = success ? "victory" : "lose";
  LogEvent("level_end", {{kParamLevelName, levelName}, {"success", outcome}});
  std::string named = "level_end_";
  // A won level "3" gives "level_end_3_victory", a lost one "level_end_3_lose".
  named.append(levelName).append("_").append(outcome);
  LogEvent(named);
}

void GameAnalytics::LevelUnlock(std::string_view levelName, int numberPlay) {
  LogEvent("level_unlocked", {{kParamLevelName, levelName}, {"quantity", numberPlay}});
  AttributionSendEvent("af_level_achieved", {{"af_level", std::string(levelName)}});
}

void GameAnalytics::OlympusStart(std::string_view levelName) { LogEvent("olympus_start", {{kParamLevelName, levelName}}); }

void GameAnalytics::OlympusEnd(std::string_view levelName, float time, int score) {
  // JsonFloat keeps a time of 0.3 from being widened to a double and sent as 0.30000001192092896.
  LogEvent("olympus_end", {{kParamLevelName, levelName}, {"time", engine::JsonFloat(time)}, {"score", score}});
}

void GameAnalytics::EndlessStart(std::string_view levelName) { LogEvent("endless_start", {{kParamLevelName, levelName}}); }

void GameAnalytics::EndlessEnd(std::string_view levelName, float time, int score) {
  LogEvent("endless_end", {{kParamLevelName, levelName}, {"time", engine::JsonFloat(time)}, {"score", score}});
}

void GameAnalytics::AdsButtonShow(std::string_view location) { LogEvent("ads_button_show", {{"location", location}}); }

void GameAnalytics::SetUserId(std::string_view id) {
  // This call does not pass through LogEvent, so it needs its own check. An id given while logging
  // is off must be set again after logging is allowed.
  if (!canLogEvent) return;
  Service().SetUserId(id);
}

void GameAnalytics::AttributionSendEvent(std::string_view eventName, const std::map<std::string, std::string>& values) {
  AttributionAnalytics::SendEvent(eventName, values);
}

void GameAnalytics::TournamentClickStart() { LogEvent("tournament_click_start"); }

void GameAnalytics::MagicBookUse(int mode, int stage, int magicBookType) {
  // The same parameters as MagicBookAdsUse; only the event name tells the two apart.
  LogEvent("magic_book_use", {{"location", mode}, {"level", stage}, {"content_type", magicBookType}});
}

void GameAnalytics::UnlockAchievement(std::string_view achievementId) {
  LogEvent("unlock_achievement", {{"achievement_id", achievementId}});
}

void GameAnalytics::IAPPurchased(std::string_view name, std::string_view id,
                                 const platform::StoreProductMetadata* metadata) {
  LogEvent("iap_purchased", {{"item_name", name}, {"item_id", id}});
  // Without metadata there is no currency or price to report, so only the analytics event is sent.
  if (!metadata) return;
  // Attribution values are text, so the price goes through a JSON value and dump(), which does not
  // follow the locale's decimal sign. The quantity is always "1", and the content type carries the
  // product id, not its name.
  nlohmann::json price = metadata->localizedPrice;
  AttributionSendEvent("af_purchase", {{"af_currency", metadata->isoCurrencyCode},
                                       {"af_revenue", price.dump()},
                                       {"af_quantity", "1"},
                                       {"af_content_type", std::string(id)}});
}

void GameAnalytics::IAPClick(std::string_view name, std::string_view id) {
  LogEvent("iap_click", {{"item_name", name}, {"item_id", id}});
}

void GameAnalytics::SkillUpgraded(int unitType, int skillIndex, int level) {
  // Unit 2 with skill 1 gives "2_1". TalentUpgraded builds ids the same way, so an id means
  // something only together with its event name.
  LogEvent("skill_upgraded", {{"item_id", std::to_string(unitType) + "_" + std::to_string(skillIndex)}, {"level", level}});
}

void GameAnalytics::TalentUpgraded(int unitType, int skillIndex, int level) {
  LogEvent("talent_upgraded", {{"item_id", std::to_string(unitType) + "_" + std::to_string(skillIndex)}, {"level", level}});
}

void GameAnalytics::TutorialBegin() { LogEvent("tutorial_begin"); }

void GameAnalytics::TutorialComplete() {
  LogEvent("tutorial_complete");
  // The empty map sends the attribution event without values; EventLogin does the same.
  AttributionSendEvent("af_tutorial_completion", {});
}

void GameAnalytics::EventLogin() {
  LogEvent("login");
  AttributionSendEvent("af_login", {});
}

void GameAnalytics::EventPurchaseFail(std::string_view message) { LogEvent("purchase_fail", {{"content", message}}); }
