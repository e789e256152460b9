#pragma once
// Chest counters: Pandora boxes that may still be bought today (reset on the local clock) and treasure
// chests opened towards the next free Pandora box.
#include <cstdint>

#include "data/SubRoamingData.h"

class ChestRoammingData : public SubRoamingData {
 public:
  int NumberBuyPandoraRemain() const { return numberBuyPandoraRemain; }
  void SetNumberBuyPandoraRemain(int v) { numberBuyPandoraRemain = v; }
  int NumberOpenChestReceivePandora() const { return numberOpenChestReceivePandora; }
  void SetNumberOpenChestReceivePandora(int v) { numberOpenChestReceivePandora = v; }
  int64_t NextTimeResetByPandoraBox() const { return nextTimeResetByPandoraBox; }
  // Seconds to the next reset, at least 0; 0 without a clock.
  int64_t TimeRemainResetBuyPandora() const;

  // Asks through the player record's own request.
  void RequestSaveRoamingData(bool canSaveCloud) override;
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.nextTimeResetByPandoraBox);
    v("01", self.numberBuyPandoraRemain);
    v("02", self.numberOpenChestReceivePandora);
  }

 private:
  int64_t nextTimeResetByPandoraBox = 0;  // local Unix seconds
  int numberBuyPandoraRemain = 0;
  int numberOpenChestReceivePandora = 0;
};
