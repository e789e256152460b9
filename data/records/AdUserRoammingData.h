#pragma once
// Daily ad allowances: home-screen daily rewards taken, stage-map ad plays left, in-battle magic-book
// ads left, each with its reset time on the local clock.
#include <cstdint>

#include "data/SubRoamingData.h"

class AdUserRoammingData : public SubRoamingData {
 public:
  int64_t NextTimeResetAd() const { return nextTimeResetAd; }
  void SetNextTimeResetAd(int64_t value) { nextTimeResetAd = value; }
  int NumberWatchAddailyRewardRemain() const { return numberWatchAdDailyRewardRemain; }
  void SetNumberWatchAddailyRewardRemain(int value) { numberWatchAdDailyRewardRemain = value; }
  int NumberWatchAdPlayRemain() const { return numberWatchAdPlayRemain; }
  void SetNumberWatchAdPlayRemain(int value) { numberWatchAdPlayRemain = value; }
  int NumberWatchAdUpgradeTalent() const { return numberWatchAdUpgradeTalent; }
  void SetNumberWatchAdUpgradeTalent(int value) { numberWatchAdUpgradeTalent = value; }
  int NumberWatchAdCampaighMagicbook() const { return numberWatchAdCampaighMagicbook; }
  void SetNumberWatchAdCampaighMagicbook(int value) { numberWatchAdCampaighMagicbook = value; }
  int64_t NumberTimeResetWatchAdCampaignMagicBook() const { return numberTimeResetWatchAdCampaignMagicBook; }

  // The daily reset; the magic-book allowance only while the remote configuration is ready.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.numberWatchAdDailyRewardRemain);
    v("01", self.nextTimeResetAd);
    v("02", self.numberWatchAdPlayRemain);
    v("03", self.numberWatchAdUpgradeTalent);
    v("04", self.numberWatchAdCampaighMagicbook);
    v("05", self.numberTimeResetWatchAdCampaignMagicBook);
  }

 private:
  int numberWatchAdDailyRewardRemain = 0;  // taken today; also the index of the next daily reward
  int64_t nextTimeResetAd = 0;              // local Unix seconds
  int numberWatchAdPlayRemain = 0;
  int numberWatchAdUpgradeTalent = 0;
  int numberWatchAdCampaighMagicbook = 0;
  int64_t numberTimeResetWatchAdCampaignMagicBook = 0;  // local Unix seconds
};
