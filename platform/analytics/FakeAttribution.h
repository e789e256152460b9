#pragma once
// A scripted attribution service for tests: keeps every call and, through its hooks, fires the
// conversion callbacks at the registered receiver as the real service would.
#include <string>
#include <vector>

#include "platform/analytics/IAttribution.h"

namespace platform {

class FakeAttribution : public IAttribution {
 public:
  struct Call {
    std::string kind;  // "debug", "init", "start", "event", "log"
    std::string name;
    std::map<std::string, std::string> values;
  };

  void SetIsDebug(bool debug) override { calls.push_back({"debug", debug ? "true" : "false", {}}); }
  void InitSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* r) override {
    receiver = r;
    calls.push_back({"init", {}, {{"devKey", devKey}, {"appId", appId}}});
  }
  void StartSDK() override { calls.push_back({"start", {}, {}}); }
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override {
    calls.push_back({"event", std::string(name), values});
  }
  void Log(std::string_view tag, std::string_view text) override {
    calls.push_back({"log", std::string(tag), {{"text", std::string(text)}}});
  }
  void ForgetReceiver(AttributionReceiver* r) override {
    if (receiver == r) receiver = nullptr;
  }

  // Test hooks: what the service would deliver; false when no receiver is registered.
  bool FireConversionDataSuccess(const std::string& data) { return Fire(&AttributionReceiver::onConversionDataSuccess, data); }
  bool FireConversionDataFail(const std::string& error) { return Fire(&AttributionReceiver::onConversionDataFail, error); }
  bool FireAppOpenAttribution(const std::string& data) { return Fire(&AttributionReceiver::onAppOpenAttribution, data); }
  bool FireAppOpenAttributionFailure(const std::string& error) {
    return Fire(&AttributionReceiver::onAppOpenAttributionFailure, error);
  }

  std::vector<Call> Of(std::string_view kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
  AttributionReceiver* receiver = nullptr;

 private:
  bool Fire(void (AttributionReceiver::*fn)(const std::string&), const std::string& text) {
    if (!receiver) return false;
    (receiver->*fn)(text);
    return true;
  }
};

}  // namespace platform
