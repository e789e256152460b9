#pragma once
// The Christmas event: exchange offers and the drop table after a campaign victory with its chance.
// Resource "EventData".
#include <vector>

#include "data/assets/ChrismasExchangeItem.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListRandomItem.h"

class EventAsset : public ConfigAsset<EventAsset> {
 public:
  const std::vector<ChrismasExchangeItem>& Chrismas() const { return chrismas; }
  ListRandomItem& ChrismasCampaignReward() { return chrismasCampaignReward; }
  // The drop chance as a fraction.
  float ChrismasRewardDropPercent() const { return chrismasRewardDropPercent / 100.0f; }

  std::vector<ChrismasExchangeItem> chrismas;
  ListRandomItem chrismasCampaignReward;
  float chrismasRewardDropPercent = 0.0f;  // percent

 private:
  friend class ConfigAsset<EventAsset>;
  void ReadFields(AssetReader& reader);
};
