/*
 * Connects a scene object to the process-wide attribution service. Init configures and starts the
 * service, which may then call back into the object, and OnDestroy withdraws the object again.
 * Events go straight to the service through static methods, so they do not depend on Init having
 * run.
 */
#include "services/analytics/AttributionAnalytics.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/BoundedJson.h"
#include "platform/analytics/LocalAttribution.h"

ENGINE_REGISTER_COMPONENT(AttributionAnalytics, "AttributionAnalytics");

namespace {
// The function-local static is built on first use, so the slot is ready whatever the order of
// static initialisation.
std::shared_ptr<platform::IAttribution>& ServiceSlot() {
  static std::shared_ptr<platform::IAttribution> service;
  return service;
}

// The callbacks' data is read as a text-keyed object and dropped; unreadable data is only noted.
void ParseAndDiscard(const std::string& data) {
  const auto json = platform::bounded_json::Parse(data);
  (void)json;
}
}  // namespace

void AttributionAnalytics::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("getConversionData", getConversionData);
  v("isInited", isInited);
}

// Init may have handed the service a raw pointer to this object, which must not be used once the
// object is gone.
void AttributionAnalytics::OnDestroy() { Service().ForgetReceiver(this); }

void AttributionAnalytics::SetService(std::shared_ptr<platform::IAttribution> service) {
  ServiceSlot() = std::move(service);
}

platform::IAttribution& AttributionAnalytics::Service() {
  // Setting a null service empties the slot, so the next use creates a fresh local backend.
  if (!ServiceSlot()) ServiceSlot() = std::make_shared<platform::LocalAttribution>();
  return *ServiceSlot();
}

void AttributionAnalytics::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  Service().SendEvent(name, values);
}

void AttributionAnalytics::Init(bool isDebug, const std::string& devKey, const std::string& appID) {
  if (isInited) return;
  // Set before the service is called, so a nested Init returns at once.
  isInited = true;
  platform::IAttribution& service = Service();
  service.SetIsDebug(isDebug);
  service.InitSDK(devKey, appID, getConversionData ? this : nullptr);
  service.StartSDK();
}

void AttributionAnalytics::onConversionDataSuccess(const std::string& conversionData) {
  Service().Log("didReceiveConversionData", conversionData);
  ParseAndDiscard(conversionData);
}

void AttributionAnalytics::onConversionDataFail(const std::string& error) {
  Service().Log("didReceiveConversionDataWithError", error);
}

void AttributionAnalytics::onAppOpenAttribution(const std::string& attributionData) {
  Service().Log("onAppOpenAttribution", attributionData);
  ParseAndDiscard(attributionData);
}

void AttributionAnalytics::onAppOpenAttributionFailure(const std::string& error) {
  Service().Log("onAppOpenAttributionFailure", error);
}
