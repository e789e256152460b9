#pragma once
// The advertising mediation service as the game's ads adapter drives it: started with an app key and a
// user id, readiness and a show per kind, a bottom banner, the pause notification, and result events
// reported to the one listener given at start (on the main thread, never inside the call that caused them).
#include <functional>
#include <string>
#include <utility>

namespace platform {

enum class AdKind { RewardVideo = 0, Interstitial = 1 };

enum class AdEvent {
  RewardedVideoRewarded,
  RewardedVideoClosed,
  RewardedVideoAvailabilityChanged,  // see AdEventData::available
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialShowFailed,
  InterstitialClosed,
  BannerLoaded,
  BannerLoadFailed,
};

struct AdEventData {
  AdEventData(AdEvent e = AdEvent::RewardedVideoClosed, bool isAvailable = false, std::string text = {})
      : event(e), available(isAvailable), description(std::move(text)) {}
  AdEvent event = AdEvent::RewardedVideoClosed;
  bool available = false;   // availability changed
  std::string description;  // the error of a failure, the reward's name when rewarded
};

using AdEventListener = std::function<void(const AdEventData&)>;

class IAds {
 public:
  virtual ~IAds() = default;
  // A later start replaces the listener of an earlier one.
  virtual void Start(const std::string& appKey, const std::string& userId, AdEventListener listener) = 0;
  // Forgets the listener: events after this reach nobody.
  virtual void Detach() = 0;
  virtual bool IsReady(AdKind kind) const = 0;
  // False when the service refuses to show now; otherwise the outcome arrives as events.
  virtual bool Show(AdKind kind) = 0;
  // Rewarded videos load by themselves; an interstitial is loaded on request.
  virtual void LoadInterstitial() {}
  virtual void LoadBanner() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace platform
