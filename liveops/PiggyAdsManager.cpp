/*
 * Keeps the bank in the player's roaming record. The total is summed from the stored drops on each
 * call and the maximum is looked up by the saved level, so neither can go stale.
 */
#include "liveops/PiggyAdsManager.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/assets/PiggyAdsAsset.h"
#include "engine/io/Resources.h"

int PiggyAdsManager::TotalCoin() {
  int total = 0;
  for (const PiggyAdsItemUserData& drop : DataUtility::RoammingData().PiggyAdsUserRoamingData().ListPiggyAdsItem())
    total += drop.CointReward();
  return total;
}

int PiggyAdsManager::MaxCoin() {
  const auto* asset = engine::Resources::Load<PiggyAdsAsset>(std::string(PathObjectConstants::GetPiggyAdsData()));
  if (!asset || asset->ListPiggyAdsLevelData().empty()) return 0;
  const auto& levels = asset->ListPiggyAdsLevelData();
  // A level outside the table takes the nearest entry: with 3 levels, 5 reads entry 2. The empty
  // check above keeps the upper bound from falling below 0.
  const int level = std::clamp(DataUtility::RoammingData().PiggyAdsUserRoamingData().Level(), 0,
                               static_cast<int>(levels.size()) - 1);
  return levels[static_cast<size_t>(level)].MaxCoin();
}

void PiggyAdsManager::AddPiggyAdsItem(const PiggyAdsItemUserData& item) {
  PiggyAdsUserRoamingData& bank = DataUtility::RoammingData().PiggyAdsUserRoamingData();
  // A refused drop still refreshes the badge and requests the save.
  if (TotalCoin() < MaxCoin()) bank.ListPiggyAdsItem().push_back(item);
  EventDispatcher::Instance().UpdateBadge(BadgeType::PiggyAds, TotalCoin() > 0);
  DataUtility::RequestSaveRoamingData(true);
}
