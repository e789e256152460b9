#pragma once
// The local analytics backend: appends one JSON object per line to "analytics.jsonl" in the data folder,
// in call order: {"type":"event","name":N,"params":{...}}, {"type":"user_property","name":N,"value":V},
// {"type":"user_id","value":V}; the attribution backend adds its lines, typed "attribution" and
// "attribution_event". A line that cannot be written is logged and dropped.
#include <filesystem>
#include <string_view>

#include "platform/analytics/IAnalytics.h"

namespace platform {

class LocalAnalytics : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  void LogEvent(std::string_view name, const nlohmann::ordered_json& params) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view id) override;

  // The file of the current data folder.
  static std::filesystem::path FilePath();
  // Appends one line (shared with the attribution backend).
  static void AppendLine(const nlohmann::ordered_json& line);

 private:
  static void Append(const nlohmann::ordered_json& line) { AppendLine(line); }
};

}  // namespace platform
