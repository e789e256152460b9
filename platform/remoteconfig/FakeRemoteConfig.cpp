/*
 * Passes values through three maps: staged_ is copied to fetched_ by a successful fetch, fetched_
 * to active_ by an activation, and GetValue reads active_. Fetches and activations wait in
 * separate queues, answered oldest first.
 */
#include "platform/remoteconfig/FakeRemoteConfig.h"

namespace platform {

void FakeRemoteConfig::SetValue(std::string_view key, std::string value) {
  staged_.insert_or_assign(std::string(key), std::move(value));
}

void FakeRemoteConfig::RemoveValue(std::string_view key) {
  if (auto it = staged_.find(key); it != staged_.end()) staged_.erase(it);
}

void FakeRemoteConfig::Fetch(FetchCallback done) {
  ++fetchCount_;
  pending_.push_back(std::move(done));
}

void FakeRemoteConfig::Activate(ActivateCallback done) {
  activations_.push_back(std::move(done));
  if (!holdActivation) CompleteActivation();
}

bool FakeRemoteConfig::CompleteActivation() {
  if (activations_.empty()) return false;
  // Taken off the queue before it runs, so a callback may call Activate again without disturbing
  // this entry.
  ActivateCallback done = std::move(activations_.front());
  activations_.pop_front();
  active_ = fetched_;
  if (done) done(true);
  return true;
}

std::optional<std::string> FakeRemoteConfig::GetValue(std::string_view key) const {
  // Counts the read even when the key has no active value.
  if (auto r = reads_.find(key); r != reads_.end()) ++r->second;
  else reads_.emplace(std::string(key), 1);
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

bool FakeRemoteConfig::CompleteFetch(bool success) {
  FetchResult result;
  if (!success) {
    result.task = FetchResult::Task::Faulted;
    result.lastFetchStatus = FetchResult::Status::Failure;
    result.reason = FetchResult::Failure::Error;
  }
  return CompleteFetchWith(result);
}

bool FakeRemoteConfig::CompleteFetchWith(const FetchResult& result) {
  if (pending_.empty()) return false;
  FetchCallback done = std::move(pending_.front());
  pending_.pop_front();
  // Copied on completion, so values staged while the fetch was pending are included and removed
  // keys disappear.
  if (result.lastFetchStatus == FetchResult::Status::Success) fetched_ = staged_;
  if (done) done(result);
  return true;
}

}  // namespace platform
