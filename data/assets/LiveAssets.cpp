// Readers of the piggy-bank, Christmas and everyday-reward assets.
#include "data/assets/BaseItemFields.h"
#include "data/assets/ChrismasExchangeItem.h"
#include "data/assets/EventAsset.h"
#include "data/assets/PiggyAdsAsset.h"
#include "data/assets/RewardConfigAsset.h"

namespace {

void ReadPiggyLevel(AssetReader& reader, PiggyAdsLevelData& level) {
  reader.Read("m_maxCoin", level.m_maxCoin);
  reader.Read("m_iapProductId", level.m_iapProductId);
  reader.Read("m_effectType", level.m_effectType);
}

}  // namespace

// ReadPiggyLevel fills the levels one by one; a level holds no number of its own, so only its
// place in the list tells which level it is.
void PiggyAdsAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("m_listPiggyAdsData", m_listPiggyAdsData, ReadPiggyLevel);
}

// The cost is a list and the reward a single item, so one exchange may ask for several items but
// names one reward; both use ReadBaseItem and share its format.
void ReadChrismasExchangeItem(AssetReader& reader, ChrismasExchangeItem& item) {
  reader.ReadList("spends", item.spends, ReadBaseItem);
  reader.Read("reward", item.reward, ReadBaseItem);
  reader.Read("titleLocalizeKey", item.titleLocalizeKey);
  reader.Read("backgroundIndex", item.backgroundIndex);
}

void EventAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("chrismas", chrismas, ReadChrismasExchangeItem);
  reader.Read("chrismasCampaignReward", chrismasCampaignReward, ReadListRandomItem);
  reader.Read("chrismasRewardDropPercent", chrismasRewardDropPercent);
}

// Check-in days carry no day number, so reordering the list moves rewards to other days.
void RewardConfigAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("SevenDayCheckinRewards", SevenDayCheckinRewards, ReadListBaseItem);
  reader.Read("playAdsRewards", playAdsRewards, ReadListRandomItem);
  reader.ReadList("dailyRewardsVideo", dailyRewardsVideo, ReadBaseItem);
}
