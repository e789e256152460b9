#pragma once
// How an advert ended, as the advertising service reports it (the parameter of AdsShowComplete).
enum class ShowAdsType { RewardVideo = 0, Interstitial = 1, Banner = 2, Video = 3 };
enum class AdsCallbackType { Failed = 0, Skipped = 1, Finished = 2, NotAvailable = 3 };

struct AdsCallbackData {
  ::ShowAdsType ShowAdsType = ::ShowAdsType::RewardVideo;
  ::AdsCallbackType AdsCallbackType = ::AdsCallbackType::Failed;
};
