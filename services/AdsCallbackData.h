/*
 * Defines the ad enums shared by the ad services and a plain record that combines one value of
 * each.
 */
#pragma once
// How an advert ended, as the advertising service reports it (the parameter of AdsShowComplete).
enum class AdsType { GameNetworkAds = 0, SearchNetworkAds = 1, MediationAds = 2, SocialNetworkAds = 3 };
enum class ShowAdsType { RewardVideo = 0, Interstitial = 1, Banner = 2, Video = 3 };
enum class AdsPlacementType { DEFAULT = 0 };
enum class AdsCallbackType { Failed = 0, Skipped = 1, Finished = 2, NotAvailable = 3 };

const char* AdsTypeName(AdsType type);

// Inside the struct each member hides the enum of the same name, hence the leading :: on the
// types. A default record reads as a failed reward video.
struct AdsCallbackData {
  AdsCallbackData() = default;
  AdsCallbackData(::AdsPlacementType placement, ::AdsType ads, ::ShowAdsType kind, ::AdsCallbackType result)
      : AdsPlacementType(placement), AdsType(ads), ShowAdsType(kind), AdsCallbackType(result) {}

  ::AdsPlacementType AdsPlacementType = ::AdsPlacementType::DEFAULT;
  ::AdsType AdsType = ::AdsType::MediationAds;
  ::ShowAdsType ShowAdsType = ::ShowAdsType::RewardVideo;
  ::AdsCallbackType AdsCallbackType = ::AdsCallbackType::Failed;
};
