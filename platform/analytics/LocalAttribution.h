#pragma once
// The local attribution backend: records every call as one line of "analytics.jsonl", marked
// {"type":"attribution", ...}; credentials are never written (only whether they were given). Nothing
// leaves the machine, so no conversion callback ever arrives.
#include "platform/analytics/IAttribution.h"

namespace platform {

class LocalAttribution : public IAttribution {
 public:
  void SetIsDebug(bool debug) override;
  void InitSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) override;
  void StartSDK() override;
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void Log(std::string_view tag, std::string_view text) override;
  void ForgetReceiver(AttributionReceiver*) override {}
};

}  // namespace platform
