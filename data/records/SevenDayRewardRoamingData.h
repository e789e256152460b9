#pragma once
// The seven-day check-in: days claimed, when the next day opens (local clock), and per claimed day
// whether its ad bonus was taken.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/SubRoamingData.h"

class SevenDayRewardRoamingData : public SubRoamingData {
 public:
  // Not everything received, and the next day's time has passed on the local clock.
  bool CanReceiveReward();
  // The ad bonus of a claimed day (0-based) not taken yet.
  bool CanReceiveRewardAds(int indexday);
  bool IsReceivedAllReward();
  bool IsReceivedAllRewardAds();
  // The home button: not all received, the highest cleared map reached the threshold and the first
  // tutorial is complete.
  bool CanShowButton();
  // The same, while no tutorial step runs and no troop-unlock effect is about to show.
  bool CanShowPopup();
  void ClearData();

  int64_t NextTimeReceiveSeconds() const { return nextTimeReceiveSeconds; }
  void SetNextTimeReceiveSeconds(int64_t value) { nextTimeReceiveSeconds = value; }
  int DayReceived() const { return dayReceived; }
  void SetDayReceived(int value) { dayReceived = value; }
  // Created with one false flag per check-in day on first access.
  std::vector<bool>& DayReceivedAds();
  bool FirstShowPopup() const { return firstShowPopup; }
  void SetFirstShowPopup(bool value) { firstShowPopup = value; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.nextTimeReceiveSeconds);
    v("01", self.dayReceived);
    v("02", self.dayReceivedAds);
  }

 private:
  int64_t nextTimeReceiveSeconds = 0;  // local Unix seconds
  int dayReceived = 0;
  std::optional<std::vector<bool>> dayReceivedAds;
  bool firstShowPopup = false;  // this run only
};
