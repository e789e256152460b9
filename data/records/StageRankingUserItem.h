#pragma once
// The player's ranked run of one stage: its battle time, the magic books used and the rank it earned.
#include <cstdint>

#include "data/SaveJson.h"

class StageRankingUserItem {
 public:
  int64_t TimePlay() const { return timePlay; }
  void SetTimePlay(int64_t v) { timePlay = v; }
  int MagicBookUse() const { return magicBookUse; }
  void SetMagicBookUse(int v) { magicBookUse = v; }
  int64_t Rank() const { return rank; }
  void SetRank(int64_t v) { rank = v; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.timePlay);
    v("01", self.magicBookUse);
    v("02", self.rank);
  }

 private:
  int64_t timePlay = 0;  // seconds
  int magicBookUse = 0;
  int64_t rank = 0;  // 0-based
};
