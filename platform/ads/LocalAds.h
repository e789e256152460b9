#pragma once
// The local advertising service (no vendor network exists here). Without a mode nothing is ever ready.
// With one, a rewarded video becomes available a moment after start and after each show, an
// interstitial fills a moment after it is asked for, and a show ends after a while with the mode's
// outcome. Delays run in unscaled time, so a paused game still fills and plays an ad.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ServicePump.h"
#include "platform/ads/IAds.h"

namespace platform {

enum class LocalAdsMode { Off, Watch, Skip, Fail };

// "watch", "skip" or "fail"; nothing for any other text.
std::optional<LocalAdsMode> ParseLocalAdsMode(std::string_view text);

class LocalAds : public IAds, public PumpedService, public std::enable_shared_from_this<LocalAds> {
 public:
  static constexpr double kFillSeconds = 1.0;
  static constexpr double kShowSeconds = 2.0;

  // clock gives the unscaled time; empty reads the engine's.
  explicit LocalAds(LocalAdsMode mode = LocalAdsMode::Off, std::function<double()> clock = {});

  void Start(const std::string& appKey, const std::string& userId, AdEventListener listener) override;
  void Detach() override { listener_ = nullptr; }
  bool IsReady(AdKind kind) const override;
  bool Show(AdKind kind) override;
  void LoadInterstitial() override;
  void ShowBanner() override {}
  void HideBanner() override {}

  // Delivers every event that is due by now (the service pump calls it each frame).
  void Advance(double now);
  void Pump(double now) override { Advance(now); }
  int Waiting() const { return static_cast<int>(queue_.size()); }

 private:
  struct Timed {
    double due;
    AdEventData event;
  };
  double Now() const;
  void Schedule(double delay, AdEventData event);

  LocalAdsMode mode_;
  std::function<double()> clock_;
  AdEventListener listener_;
  bool rewardReady_ = false, interstitialReady_ = false;
  bool rewardFilling_ = false, interstitialFilling_ = false, showing_ = false;
  bool pumped_ = false;
  std::vector<Timed> queue_;
};

}  // namespace platform
