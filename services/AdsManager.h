#pragma once
// The one door to advertising: readiness, shows of rewarded videos and interstitials whose result goes
// to the caller and to the whole app (AdsShowComplete), and the next request of a kind as soon as one
// was shown. The network sits behind an adapter; only the mediation adapter is ever registered, over
// the advertising service the app sets (the local one when none is set).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/ads/IAds.h"
#include "services/AdsCallbackData.h"

using AdsCallback = std::function<void(AdsCallbackType)>;

// An ad network as the manager drives it.
class IAds {
 public:
  virtual ~IAds() = default;
  virtual ::AdsType AdsType() const = 0;
  virtual void Initialize(const std::string& appId, const std::vector<std::string>& args) = 0;
  virtual void RemoveEvents() = 0;
  virtual void RequestAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) = 0;
  virtual bool CanShowAds(AdsPlacementType placement, ShowAdsType kind) = 0;
  virtual void ShowAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) = 0;
  virtual void HideAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) = 0;
  virtual void ShowTestUI(ShowAdsType kind) = 0;
};

// Drives the mediation service: one pending show and one pending load callback per kind (rewarded
// video and interstitial), each answered at most once by the first result of its kind.
class MediationAds : public IAds {
 public:
  explicit MediationAds(std::shared_ptr<platform::IAds> sdk) : sdk_(std::move(sdk)) {}
  ::AdsType AdsType() const override { return ::AdsType::MediationAds; }
  void Initialize(const std::string& appId, const std::vector<std::string>& args) override;
  // Forgets the listeners; a show still waiting is answered Failed (on the next frame), so no caller
  // waits forever.
  void RemoveEvents() override;
  void RequestAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) override;
  bool CanShowAds(AdsPlacementType placement, ShowAdsType kind) override;
  void ShowAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) override;
  void HideAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback) override;
  void ShowTestUI(ShowAdsType) override {}
  bool Inited() const { return inited_; }

 private:
  void OnEvent(const platform::AdEventData& e);
  static void Deliver(AdsCallback& slot, AdsCallbackType result);

  std::shared_ptr<platform::IAds> sdk_;
  bool inited_ = false;
  AdsCallback callbackRewardVideo, callbackInterstitial;
  AdsCallback callbackRequestRewardVideo, callbackRequestInterstitial;
};

class AdsManager : public Singleton<AdsManager> {
 public:
  // The advertising service the mediation adapter drives; registered adapters move to the new one.
  void SetSdk(std::shared_ptr<platform::IAds> sdk);

  // At every scene start: drops the adapters (answering their waiting shows) and registers a fresh
  // mediation adapter.
  void Init();
  void ShowAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback);
  void ShowRewardedAd(AdsCallback callback) { ShowAds(AdsPlacementType::DEFAULT, ShowAdsType::RewardVideo, std::move(callback)); }
  void ShowInterstitial(AdsCallback callback) { ShowAds(AdsPlacementType::DEFAULT, ShowAdsType::Interstitial, std::move(callback)); }
  bool CanShowAds(AdsPlacementType placement, ShowAdsType kind);
  bool IsRewardedAdReady() { return CanShowAds(AdsPlacementType::DEFAULT, ShowAdsType::RewardVideo); }
  bool IsInterstitialAdReady() { return CanShowAds(AdsPlacementType::DEFAULT, ShowAdsType::Interstitial); }
  void RequestAds(AdsPlacementType placement, ShowAdsType kind, ::AdsType ads, AdsCallback callback);
  void LoadRewardAds() { RequestAds(AdsPlacementType::DEFAULT, ShowAdsType::RewardVideo, ::AdsType::MediationAds, {}); }
  void LoadInterstitialAds() { RequestAds(AdsPlacementType::DEFAULT, ShowAdsType::Interstitial, ::AdsType::MediationAds, {}); }
  void RequestAllAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback);
  void HideAds(AdsPlacementType placement, ShowAdsType kind, AdsCallback callback);
  void RemoveAds(IAds* ads);
  int CountAds() const { return static_cast<int>(ads.size()); }
  IAds* GetAdsFromType(::AdsType type) const;

 private:
  std::unique_ptr<IAds> GetAds(::AdsType type);
  IAds* GetAdsReady(AdsPlacementType placement, ShowAdsType kind) const;
  static bool IsTest();
  std::shared_ptr<platform::IAds> Sdk();

  std::vector<std::unique_ptr<IAds>> ads;
  std::shared_ptr<platform::IAds> sdk_;
  // A show of a kind waits for its result; a second show of that kind meanwhile is refused.
  std::array<bool, 4> showPending_{};
};
