#pragma once
// The piggy bank's keeper: victories drop coins into it until it holds its level's maximum.
#include "core/Singleton.h"
#include "data/records/PiggyAdsItemUserData.h"

class PiggyAdsManager : public Singleton<PiggyAdsManager> {
 public:
  // Adds the drop while the bank holds less than its level's maximum, shows the badge of a bank that
  // holds coins and saves with the cloud copy. Without the piggy-bank data nothing fits.
  void AddPiggyAdsItem(const PiggyAdsItemUserData& item);
  // The coins the bank holds, and what its current level holds at most (0 without the data).
  static int TotalCoin();
  static int MaxCoin();
};
