#pragma once
// Remote key/value settings. Values are texts as the service delivers them; structured values are JSON
// text. Nothing is served until a fetch has activated a set of values.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RemoteConfig {
 public:
  using FetchCallback = std::function<void(bool success)>;

  virtual ~RemoteConfig() = default;

  // Fetches and activates the current values. `done` runs exactly once, on the main thread, on a later
  // frame; on failure the previously active values stay.
  virtual void FetchAndActivate(FetchCallback done) = 0;

  // The active value of `key`; nullopt when the key has none.
  virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};

}  // namespace platform
