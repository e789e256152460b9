#pragma once
// A scripted analytics service for tests: keeps every call in order.
#include <string>
#include <vector>

#include "platform/analytics/IAnalytics.h"

namespace platform {

class FakeAnalytics : public IAnalytics {
 public:
  struct Call {
    std::string kind;  // "event", "user_property" or "user_id"
    std::string name;
    std::string value;               // user properties and ids
    nlohmann::ordered_json params;   // events
  };

  void LogEvent(std::string_view name, const nlohmann::ordered_json& params) override {
    calls.push_back({"event", std::string(name), {}, params});
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    calls.push_back({"user_property", std::string(name), std::string(value), {}});
  }
  void SetUserId(std::string_view id) override { calls.push_back({"user_id", {}, std::string(id), {}}); }

  // Calls of one kind and name, in order.
  std::vector<Call> Of(std::string_view kind, std::string_view name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind && c.name == name) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
};

}  // namespace platform
