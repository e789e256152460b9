#pragma once
// The Christmas event's three currencies and its daily limits, bound to one event id (a new id wipes
// the currencies).
#include <cstdint>

#include "data/SubRoamingData.h"

class ChrismasEventRoamingData : public SubRoamingData {
 public:
  // Setting a currency posts ChrismasCurrencyChange.
  int Sock() const { return sock; }
  void SetSock(int value);
  int Candy() const { return candy; }
  void SetCandy(int value);
  int Bell() const { return bell; }
  void SetBell(int value);
  int Id() const { return id; }
  int NumberRewardCampaignRemain() const { return numberRewardCampaignRemain; }
  int64_t NextTimeResetDay() const { return nextTimeResetDay; }
  int NumberOpenXmasBoxInDay() const { return numberOpenXmasBox; }
  void SetNumberOpenXmasBoxInDay(int v) { numberOpenXmasBox = v; }
  int NumberBellOpen() const { return numberBellOpen; }
  void SetNumberBellOpen(int v) { numberBellOpen = v; }
  int NumberCandyOpen() const { return numberCandyOpen; }
  void SetNumberCandyOpen(int v) { numberCandyOpen = v; }
  int NumberSockOpen() const { return numberSockOpen; }
  void SetNumberSockOpen(int v) { numberSockOpen = v; }

  // Another id: currencies 0 (three change events), the id stored, drops and reset time 0, refresh.
  void ReloadEvent(int eventId);
  bool CanClaimRewardCampaign() const { return numberRewardCampaignRemain > 0; }
  void AddNumberRewardCampaign() { --numberRewardCampaignRemain; }
  void CheatsNewDay();

  // A new local day clears the open counters and allows the daily campaign drops again.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.sock);
    v("01", self.candy);
    v("02", self.bell);
    v("03", self.id);
    v("04", self.numberRewardCampaignRemain);
    v("05", self.nextTimeResetDay);
    v("06", self.numberOpenXmasBox);
    v("07", self.numberBellOpen);
    v("08", self.numberCandyOpen);
    v("09", self.numberSockOpen);
  }

 private:
  int sock = 0;
  int candy = 0;
  int bell = 0;
  int id = 0;
  int numberRewardCampaignRemain = 0;
  int64_t nextTimeResetDay = 0;  // local Unix seconds
  int numberOpenXmasBox = 0;
  int numberBellOpen = 0;
  int numberCandyOpen = 0;
  int numberSockOpen = 0;
};
