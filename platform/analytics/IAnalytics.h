#pragma once
// An analytics service: events with typed parameters and user properties, fire and forget.
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // params: a JSON object of texts, integers and floating-point numbers (empty for none).
  virtual void LogEvent(std::string_view name, const nlohmann::ordered_json& params) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetUserId(std::string_view id) = 0;
};

}  // namespace platform
