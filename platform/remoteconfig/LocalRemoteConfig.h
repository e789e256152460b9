#pragma once
// The remote configuration of a build without a configuration server: serves a fixed set of values. A
// fetch succeeds on the next frame; the activation that follows (at once) makes them the served ones.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

class LocalRemoteConfig : public RemoteConfig {
 public:
  static constexpr std::string_view kDefaultsResource = "settings/RemoteConfigDefaults";
  // In the data folder: when present, its values replace the shipped defaults.
  static constexpr const char* kDataFileName = "RemoteConfig.json";
  static constexpr size_t kMaxFileBytes = 1u << 20;

  explicit LocalRemoteConfig(std::map<std::string, std::string, std::less<>> values = {});

  // Values from a JSON object resource: a string member is served as it is, any other value as its JSON
  // text. A missing resource serves nothing (logged once); a malformed one too, with an error.
  static std::unique_ptr<LocalRemoteConfig> FromResource(std::string_view path = kDefaultsResource);
  // The data folder's file when present and readable (an object of key to value, bounded in size and
  // depth, not a symbolic link), else the shipped defaults; a refused file is logged.
  static std::unique_ptr<LocalRemoteConfig> FromDataFolderOrResource();

  void Fetch(FetchCallback done) override;
  void Activate(ActivateCallback done) override;
  std::optional<std::string> GetValue(std::string_view key) const override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
  // Shared with pending callbacks, which may outlive this backend.
  std::shared_ptr<bool> fetched_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> active_ = std::make_shared<bool>(false);
};

}  // namespace platform
