#pragma once
// Scripted remote configuration for tests: values are staged with SetValue, fetched when the test completes
// a pending fetch, and active once the activation completes (at once unless holdActivation is set).
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

class FakeRemoteConfig : public RemoteConfig {
 public:
  void SetValue(std::string_view key, std::string value);
  void RemoveValue(std::string_view key);

  void Fetch(FetchCallback done) override;
  void Activate(ActivateCallback done) override;
  std::optional<std::string> GetValue(std::string_view key) const override;

  // Answers the oldest pending fetch with success or a plain failure. False when no fetch is pending.
  bool CompleteFetch(bool success = true);
  // Answers it with any task state and status (a Success status keeps the staged values for activation).
  bool CompleteFetchWith(const FetchResult& result);
  // Completes the oldest held activation; false when none waits.
  bool CompleteActivation();

  bool holdActivation = false;
  int pendingFetches() const { return static_cast<int>(pending_.size()); }
  int pendingActivations() const { return static_cast<int>(activations_.size()); }
  int fetchCount() const { return fetchCount_; }
  // How often GetValue was asked for the key.
  int GetValueReads(std::string_view key) const {
    auto it = reads_.find(key);
    return it == reads_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> staged_;
  std::map<std::string, std::string, std::less<>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  std::deque<FetchCallback> pending_;
  std::deque<ActivateCallback> activations_;
  int fetchCount_ = 0;
  mutable std::map<std::string, int, std::less<>> reads_;
};

}  // namespace platform
