/*
 * Plays the ads from a queue of timed events: Start, Show and LoadInterstitial put events in with
 * a due time, and Advance takes them out, updates the readiness flags and then tells the listener.
 * Readiness changes on delivery, so a fill asked for at 10.0 counts only once Advance runs with
 * 11.0 or later. The filling flags keep a repeated request from queueing the same fill twice.
 */
#include "platform/ads/LocalAds.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace platform {

std::optional<LocalAdsMode> ParseLocalAdsMode(std::string_view text) {
  if (text == "watch") return LocalAdsMode::Watch;
  if (text == "skip") return LocalAdsMode::Skip;
  if (text == "fail") return LocalAdsMode::Fail;
  return std::nullopt;
}

LocalAds::LocalAds(LocalAdsMode mode, std::function<double()> clock) : mode_(mode), clock_(std::move(clock)) {}

double LocalAds::Now() const {
  if (clock_) return clock_();
  return engine::Engine::HasCurrent() ? engine::Time::unscaledTime() : 0.0;
}

void LocalAds::Start(const std::string&, const std::string&, AdEventListener listener) {
  listener_ = std::move(listener);
  // A second Start swaps the listener but queues no new fill while one is under way or a video is
  // ready.
  if (mode_ == LocalAdsMode::Off || rewardReady_ || rewardFilling_) return;
  rewardFilling_ = true;
  Schedule(kFillSeconds, {AdEvent::RewardedVideoAvailabilityChanged, true, {}});
}

bool LocalAds::IsReady(AdKind kind) const {
  if (showing_) return false;
  return kind == AdKind::RewardVideo ? rewardReady_ : interstitialReady_;
}

bool LocalAds::Show(AdKind kind) {
  if (!IsReady(kind)) return false;
  if (kind == AdKind::RewardVideo) {
    // The scripted failure of a rewarded video: the network has nothing to play after all.
    if (mode_ == LocalAdsMode::Fail) return false;
    rewardReady_ = false;
    showing_ = true;
    // Shown at 10.0, the reward and the close both fall due at 12.0 and the next fill at 13.0. The
    // reward must be scheduled first, because the tie is settled by queue order.
    if (mode_ == LocalAdsMode::Watch) Schedule(kShowSeconds, {AdEvent::RewardedVideoRewarded, false, "reward"});
    Schedule(kShowSeconds, {AdEvent::RewardedVideoClosed, false, {}});
    rewardFilling_ = true;
    Schedule(kShowSeconds + kFillSeconds, {AdEvent::RewardedVideoAvailabilityChanged, true, {}});
  } else {
    interstitialReady_ = false;
    showing_ = true;
    if (mode_ == LocalAdsMode::Fail) {
      Schedule(kShowSeconds, {AdEvent::InterstitialShowFailed, false, "the local network failed the show"});
    } else {
      Schedule(kShowSeconds, {AdEvent::InterstitialClosed, false, {}});
    }
  }
  return true;
}

void LocalAds::LoadInterstitial() {
  if (mode_ == LocalAdsMode::Off || interstitialReady_ || interstitialFilling_) return;
  interstitialFilling_ = true;
  Schedule(kFillSeconds, {AdEvent::InterstitialReady, false, {}});
}

void LocalAds::Schedule(double delay, AdEventData event) {
  queue_.push_back({Now() + delay, std::move(event)});
  // Without its own clock it follows the engine's unscaled time through the pump.
  if (!pumped_ && !clock_) {
    pumped_ = true;
    // shared_from_this needs a shared_ptr to own the object already. With its own clock the object
    // never joins the pump, so Advance has to be called from outside.
    ServicePump::Add(shared_from_this());
  }
}

void LocalAds::Advance(double now) {
  // In order of due time, then of scheduling; an event may schedule more.
  while (true) {
    auto it = std::min_element(queue_.begin(), queue_.end(),
                               [](const Timed& a, const Timed& b) { return a.due < b.due; });
    if (it == queue_.end() || it->due > now) return;
    // Taken out before the listener runs: a listener that calls LoadInterstitial or Show can grow
    // the queue, which would invalidate the iterator.
    AdEventData e = std::move(it->event);
    queue_.erase(it);
    switch (e.event) {
      case AdEvent::RewardedVideoAvailabilityChanged:
        rewardFilling_ = false;
        rewardReady_ = e.available;
        break;
      case AdEvent::InterstitialReady: interstitialFilling_ = false; interstitialReady_ = true; break;
      case AdEvent::InterstitialLoadFailed: interstitialFilling_ = false; break;
      case AdEvent::RewardedVideoClosed:
      case AdEvent::InterstitialClosed:
      case AdEvent::InterstitialShowFailed: showing_ = false; break;
      default: break;
    }
    if (listener_) {
      // The copy stays alive if the listener calls Detach or Start, which replace listener_ in
      // mid-call.
      AdEventListener copy = listener_;
      copy(e);
    }
  }
}

}  // namespace platform
