#pragma once
// A scripted ads service for tests: readiness per kind is set by the test, each show waits until the
// test answers it, and every request is recorded.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/IAds.h"

namespace platform {

// The outcome a test wants, in the game's order.
enum class AdOutcome { Failed = 0, Skipped = 1, Finished = 2, NotAvailable = 3 };

class FakeAds : public IAds {
 public:
  void Start(const std::string& key, const std::string& user, AdEventListener l) override {
    ++starts;
    appKey = key;
    userId = user;
    listener = std::move(l);
  }
  void Detach() override { listener = nullptr; }
  bool IsReady(AdKind kind) const override {
    return kind == AdKind::RewardVideo ? rewardVideoReady : interstitialReady;
  }
  bool Show(AdKind kind) override {
    if (refuseShow) return false;
    shown.push_back(kind);
    pending.push_back(kind);
    return true;
  }
  void LoadInterstitial() override { loads.push_back(AdKind::Interstitial); }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  void SetPaused(bool paused) override { pauses.push_back(paused); }

  bool Emit(AdEventData e) {
    if (!listener) return false;
    AdEventListener copy = listener;
    copy(e);
    return true;
  }
  // Answers the oldest waiting show with the events that give this outcome; false when none waits
  // (or nobody listens).
  // A rewarded video can only be rewarded (Finished) or closed (Skipped); an interstitial closes
  // (Finished, Skipped) or fails to show (Failed, NotAvailable).
  bool Answer(AdOutcome outcome) {
    if (pending.empty() || !listener) return false;
    const AdKind kind = pending.front();
    if (kind == AdKind::RewardVideo && outcome != AdOutcome::Finished && outcome != AdOutcome::Skipped) return false;
    pending.erase(pending.begin());
    if (kind == AdKind::RewardVideo) {
      if (outcome == AdOutcome::Finished) Emit({AdEvent::RewardedVideoRewarded, false, "coins"});
      Emit({AdEvent::RewardedVideoClosed});
    } else if (outcome == AdOutcome::Finished || outcome == AdOutcome::Skipped) {
      Emit({AdEvent::InterstitialClosed});
    } else {
      Emit({AdEvent::InterstitialShowFailed, false, "scripted failure"});
    }
    return true;
  }

  bool rewardVideoReady = false;
  bool interstitialReady = false;
  bool refuseShow = false;
  int starts = 0, bannerShows = 0, bannerHides = 0;
  std::string appKey, userId;
  std::vector<AdKind> shown;
  std::vector<AdKind> loads;
  std::vector<AdKind> pending;
  std::vector<bool> pauses;
  AdEventListener listener;
};

}  // namespace platform
