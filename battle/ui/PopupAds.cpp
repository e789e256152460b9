/*
 * Puts an interstitial ad in front of an action the player has chosen. InterstitialStep picks the
 * path: with an ad ready and ads allowed it goes through ShowInterstitial and the action runs from
 * the ad's callback, otherwise the action runs before the call returns. Callers must therefore
 * cope with both an immediate and a late continuation.
 */
#include "battle/ui/PopupAds.h"

#include <string>

#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"

namespace {
constexpr const char* kInterstitial = "interstitial";
constexpr float kLoadingCover = 0.15f;  // seconds the loading panel covers the switch to the ad
}  // namespace

bool PopupAds::AdsAllowed() { return !DataUtility::RoammingData().Setting().IsRemovedAds(); }

bool PopupAds::CanShowInterstitial() {
  return AdsAllowed() && AdsManager::Instance().IsInterstitialAdReady();
}

// Bought ad removal plays no part here, unlike in CanShowInterstitial.
bool PopupAds::IsRewardedAdReady() { return AdsManager::Instance().IsRewardedAdReady(); }

void PopupAds::ShowInterstitial(std::string_view location, bool openLoading, std::function<void()> then) {
  if (openLoading)
    if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(kLoadingCover, false);
  GameAnalytics::Instance().AdsImpression(kInterstitial, location);
  // The callback owns a string copy of the location, because the view's characters may be gone
  // when it runs.
  AdsManager::Instance().ShowInterstitial(
                              [where = std::string(location), then = std::move(then)](AdsCallbackType) {
                                AdsManager::Instance().LoadInterstitialAds();
                                GameAnalytics::Instance().AdsComplete(kInterstitial, where);
                                if (then) then();
                              });
}

void PopupAds::InterstitialStep(std::string_view location, bool openLoading, std::function<void()> then) {
  if (CanShowInterstitial()) {
    ShowInterstitial(location, openLoading, std::move(then));
  } else if (then) {
    then();
  }
}
