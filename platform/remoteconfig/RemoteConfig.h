#pragma once
// Remote key/value settings. Values are texts as the service delivers them; structured values are JSON
// text. A fetch brings values in; only an activation makes them the ones served.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a fetch ended, as the service reports it.
struct FetchResult {
  enum class Task { Completed, Faulted, Canceled };
  enum class Status { Success, Pending, Failure };
  enum class Failure { None, Throttled, Unknown, Error };

  Task task = Task::Completed;
  Status lastFetchStatus = Status::Success;
  Failure reason = Failure::None;
  int64_t throttledEndTimeUnixMs = 0;  // when Throttled
  int64_t lastFetchTimeUnixMs = 0;     // the last successful fetch
};

class RemoteConfig {
 public:
  using FetchCallback = std::function<void(const FetchResult&)>;
  using ActivateCallback = std::function<void(bool activated)>;

  virtual ~RemoteConfig() = default;

  // Fetches the current values, bypassing any stored copy; `done` runs exactly once, on the main thread,
  // on a later frame. Fetched values are not served before Activate.
  virtual void Fetch(FetchCallback done) = 0;
  // Makes the last fetched values the active ones; `done` runs exactly once, on the main thread.
  virtual void Activate(ActivateCallback done) = 0;

  // The active value of `key`; nullopt when the key has none.
  virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};

}  // namespace platform
