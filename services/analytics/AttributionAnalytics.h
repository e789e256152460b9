#pragma once
// The install-attribution service's scene object (menu and battle scenes). Each object starts the service
// once, from its scene's start-up; a scene change brings a new object that starts it again. With
// getConversionData it receives the service's conversion callbacks, which it only logs.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/UnloadableSingleton.h"
#include "platform/analytics/IAttribution.h"

class AttributionAnalytics : public UnloadableSingleton<AttributionAnalytics>, public platform::AttributionReceiver {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

  // The first call on this object only: debug logging, initialisation (this object as the receiver when
  // getConversionData is on), start. `devKey` and `appID` are credentials and are never logged.
  void Init(bool isDebug, const std::string& devKey, const std::string& appID);
  bool IsInited() const { return isInited; }

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  // The service (process-wide; the local backend unless the app or a test sets one).
  static void SetService(std::shared_ptr<platform::IAttribution> service);
  static platform::IAttribution& Service();
  // Sends an event through the service, with or without a scene object.
  static void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);

  bool getConversionData = true;

 private:
  bool isInited = false;
};
