#pragma once
// The game's analytics facade: events and user properties with the game's own names, sent to the
// analytics service while event logging is allowed. The service is set once by the app (tests set a
// fake); without one, the local backend is created on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "platform/analytics/IAnalytics.h"

class GameAnalytics : public Singleton<GameAnalytics> {
 public:
  GameAnalytics() = default;

  void SetService(std::shared_ptr<platform::IAnalytics> service);
  platform::IAnalytics& Service();

  // Allows or forbids sending events and user properties (allowed at creation).
  void Init(bool canLog) { canLogEvent = canLog; }
  void SetCanLogEvent(bool canLog) { canLogEvent = canLog; }
  bool CanLogEvent() const { return canLogEvent; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const nlohmann::ordered_json& params);

  // Sets the property to the value's text.
  void LogUserProperty(std::string_view name, int64_t value);
  void LogUserProperty(std::string_view name, int value) { LogUserProperty(name, static_cast<int64_t>(value)); }
  void LogUserProperty(std::string_view name, float value);
  void LogUserProperty(std::string_view name, std::string_view value);

  // "earn_currency" for a rise, "spend_currency" for a fall, nothing when unchanged; the value is the
  // size of the change rounded half to even. An empty source is sent without a source.
  void LogCurrencyChange(std::string_view name, std::string_view source, float old, float current);
  // "artifact_unclocked": the unit class, the costume set and how it was obtained.
  void ArtifactUnlocked(int unitType, int troopClothSets, std::string_view unlockType);

 private:
  bool canLogEvent = true;
  std::shared_ptr<platform::IAnalytics> service_;
};
