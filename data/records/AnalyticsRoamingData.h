#pragma once
// Play statistics of the save: campaign plays and wins, first start, completed ads, days played, and
// whether the account is a test account.
#include <cstdint>
#include <optional>

#include "data/BattleStaticsData.h"
#include "data/SubRoamingData.h"

class AnalyticsRoamingData : public SubRoamingData {
 public:
  BattleStaticsData& CampaignWinStatics();
  BattleStaticsData& CampaignStatics();

  int64_t TimeStartGameSeconds() const { return timeStartGameSeconds; }
  void SetTimeStartGameSeconds(int64_t value) { timeStartGameSeconds = value; }
  // Setting either ad count also sends it as an analytics user property.
  int64_t NumberShowRewardAdComplete() const { return numberShowRewardAdComplete; }
  void SetNumberShowRewardAdComplete(int64_t value);
  int64_t NumberShowInterAdComplete() const { return numberShowInterAdComplete; }
  void SetNumberShowInterAdComplete(int64_t value);
  int64_t NumberDayPlay() const { return numberDayPlay; }
  void SetNumberDayPlay(int64_t value) { numberDayPlay = value; }
  int64_t NextTimeSessionDay() const { return nextTimeSessionDay; }
  bool IsAccountTest() const { return isAccountTest; }
  void SetIsAccountTest(bool value) { isAccountTest = value; }

  // Stamps the first start and counts a new local day.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.campaignWinStatics);
    v("01", self.timeStartGameSeconds);
    v("02", self.numberShowRewardAdComplete);
    v("03", self.numberShowInterAdComplete);
    v("04", self.numberDayPlay);
    v("05", self.nextTimeSessionDay);
    v("06", self.campaignStatics);
    v("07", self.isAccountTest);
  }

 private:
  std::optional<BattleStaticsData> campaignWinStatics;
  int64_t timeStartGameSeconds = 0;  // local Unix seconds; set once
  int64_t numberShowRewardAdComplete = 0;
  int64_t numberShowInterAdComplete = 0;
  int64_t numberDayPlay = 0;
  int64_t nextTimeSessionDay = 0;  // end of the last counted local day
  std::optional<BattleStaticsData> campaignStatics;
  bool isAccountTest = false;
};
