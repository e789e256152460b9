#pragma once
// A scripted ads service for tests: readiness per kind is set by the test, and each show waits until
// the test answers it.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ads/IAds.h"

namespace platform {

class FakeAds : public IAds {
 public:
  bool IsReady(AdKind kind) const override {
    return kind == AdKind::RewardVideo ? rewardVideoReady : interstitialReady;
  }
  void Show(AdKind kind, std::function<void(AdOutcome)> done) override {
    shown.push_back(kind);
    pending.push_back(std::move(done));
  }
  void Load(AdKind kind) override { loads.push_back(kind); }
  // Answers the oldest waiting show; false when none waits.
  bool Answer(AdOutcome outcome) {
    if (pending.empty()) return false;
    std::function<void(AdOutcome)> done = std::move(pending.front());
    pending.erase(pending.begin());
    if (done) done(outcome);
    return true;
  }

  bool rewardVideoReady = false;
  bool interstitialReady = false;
  std::vector<AdKind> shown;
  std::vector<AdKind> loads;
  std::vector<std::function<void(AdOutcome)>> pending;
};

}  // namespace platform
