#pragma once
// An install-attribution service: debug logging, initialisation with a developer key (and an app id where
// the platform uses one) and an optional receiver of conversion callbacks, start, events with text values,
// and the service's own log.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class AttributionReceiver {
 public:
  virtual ~AttributionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void SetIsDebug(bool debug) = 0;
  // The key and id are credentials: a backend never logs or records them. `receiver` may be null.
  virtual void InitSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) = 0;
  virtual void StartSDK() = 0;
  virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
  virtual void Log(std::string_view tag, std::string_view text) = 0;
  // A receiver being destroyed: no callback reaches it afterwards.
  virtual void ForgetReceiver(AttributionReceiver* receiver) = 0;
};

}  // namespace platform
