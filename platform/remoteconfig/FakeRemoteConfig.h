#pragma once
// Scripted remote configuration for tests: values are staged with SetValue and become active only when
// the test completes a pending fetch with success.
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

  void FetchAndActivate(FetchCallback done) override;
  std::optional<std::string> GetValue(std::string_view key) const override;

  // Answers the oldest pending fetch; on success the staged values become the active ones.
  // False when no fetch is pending.
  bool CompleteFetch(bool success = true);
  int pendingFetches() const { return static_cast<int>(pending_.size()); }
  int fetchCount() const { return fetchCount_; }
  // How often GetValue was asked for the key.
  int GetValueReads(std::string_view key) const {
    auto it = reads_.find(key);
    return it == reads_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> staged_;
  std::map<std::string, std::string, std::less<>> active_;
  std::deque<FetchCallback> pending_;
  int fetchCount_ = 0;
  mutable std::map<std::string, int, std::less<>> reads_;
};

}  // namespace platform
