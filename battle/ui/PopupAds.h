#pragma once
// The interstitial that the battle's dialogs show before they act, and their shared ad checks.
#include <functional>
#include <string_view>

class PopupAds {
 public:
  // The player has not bought the removal of ads.
  static bool AdsAllowed();
  // An interstitial is ready and ads are allowed.
  static bool CanShowInterstitial();
  static bool IsRewardedAdReady();
  // Shows an interstitial at `location` (the loading panel first for 0.15 s when `openLoading`);
  // whatever its result the next one is requested, the completion is recorded and `then` runs.
  static void ShowInterstitial(std::string_view location, bool openLoading, std::function<void()> then);
  // ShowInterstitial when CanShowInterstitial, else `then` at once.
  static void InterstitialStep(std::string_view location, bool openLoading, std::function<void()> then);
};
