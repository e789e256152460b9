#pragma once
// Campaign battle counts per difficulty and stage index (wins or plays, as the analytics record uses it).
#include <map>
#include <optional>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"

class BattleStaticsData {
 public:
  // The campaign dictionary of the difficulty, created on first access; null for another difficulty
  // and for any other mode (logged).
  std::map<int, int>* GetStatics(GameModeType mode, DifficultyType difficulty);
  // 0 when absent.
  int GetNumberPlay(GameModeType mode, DifficultyType difficulty, int stage);
  // +1; nothing for other modes.
  void AddNumberPlay(GameModeType mode, DifficultyType difficulty, int stage);

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.normalBattleStatics);
    v("01", self.easyBattleStatics);
    v("02", self.hardBattleStatics);
  }

  std::optional<std::map<int, int>> normalBattleStatics;
  std::optional<std::map<int, int>> easyBattleStatics;
  std::optional<std::map<int, int>> hardBattleStatics;
};
