#pragma once
// The remote configuration of a build without a configuration server: serves a fixed set of values,
// activated by a fetch that succeeds on the next frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

class LocalRemoteConfig : public RemoteConfig {
 public:
  static constexpr std::string_view kDefaultsResource = "settings/RemoteConfigDefaults";

  explicit LocalRemoteConfig(std::map<std::string, std::string, std::less<>> values = {});

  // Values from a JSON object resource: a string member is served as it is, any other value as its JSON
  // text. A missing resource serves nothing (logged once); a malformed one too, with an error.
  static std::unique_ptr<LocalRemoteConfig> FromResource(std::string_view path = kDefaultsResource);

  void FetchAndActivate(FetchCallback done) override;
  std::optional<std::string> GetValue(std::string_view key) const override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
  // Shared with a pending fetch, which may outlive this backend.
  std::shared_ptr<bool> active_ = std::make_shared<bool>(false);
};

}  // namespace platform
