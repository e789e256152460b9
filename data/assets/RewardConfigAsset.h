#pragma once
// Everyday rewards: the seven check-in days, the stage-map ad reward table and the home-screen daily ad
// rewards. Resource "RewardConfigData".
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListBaseItem.h"
#include "data/assets/ListRandomItem.h"

class RewardConfigAsset : public ConfigAsset<RewardConfigAsset> {
 public:
  ListRandomItem& PlayAdsRewards() { return playAdsRewards; }
  const std::vector<BaseItem>& DailyRewardsVideo() const { return dailyRewardsVideo; }

  std::vector<ListBaseItem> SevenDayCheckinRewards;  // day k at index k
  ListRandomItem playAdsRewards;
  std::vector<BaseItem> dailyRewardsVideo;

 private:
  friend class ConfigAsset<RewardConfigAsset>;
  void ReadFields(AssetReader& reader);
};
