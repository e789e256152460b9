#pragma once
// The piggy bank: coin drops from victories that the player claims by watching ads, its level, and the
// free drop given once per local day to an empty bank.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/SubRoamingData.h"
#include "data/records/PiggyAdsItemUserData.h"

class PiggyAdsUserRoamingData : public SubRoamingData {
 public:
  static constexpr int kDailyFreeCoins = 50;

  // Creates the list when missing; an empty bank whose free drop was not given today gets it now
  // (50 coins, stage 0, NORMAL). No save is requested by reading.
  std::vector<PiggyAdsItemUserData>& ListPiggyAdsItem();
  void CleanData();
  int Level() const { return m_level; }
  void SetLevel(int v) { m_level = v; }
  bool DailyAdsShowed() const { return dailyAdsShowed; }
  void SetDailyAdsShowed(bool v) { dailyAdsShowed = v; }
  int64_t NextTimeResetAd() const { return nextTimeResetAd; }
  void SetNextTimeResetAd(int64_t v) { nextTimeResetAd = v; }

  // A new local day allows the free drop again.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_listPiggyAdsItemUserData);
    v("02", self.m_level);
    v("03", self.dailyAdsShowed);
    v("04", self.nextTimeResetAd);
  }

 private:
  std::optional<std::vector<PiggyAdsItemUserData>> m_listPiggyAdsItemUserData;  // oldest first
  int m_level = 0;
  bool dailyAdsShowed = false;
  int64_t nextTimeResetAd = 0;  // local Unix seconds
};
