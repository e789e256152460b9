#pragma once
// The record of a tournament match as far as the battle feeds it: how many units of each class each
// side has brought out.
#include <map>

#include "battle/units/UnitType.h"

class TourV2MatchTracking {
 public:
  // One more unit of that class born, on the player's side for team 1 and on the opponent's otherwise.
  static void OnUnitBorn(int teamIndex, UnitType unitType) { (teamIndex == 1 ? own_ : other_)[unitType] += 1; }
  static int Born(int teamIndex, UnitType unitType) {
    const auto& side = teamIndex == 1 ? own_ : other_;
    auto it = side.find(unitType);
    return it == side.end() ? 0 : it->second;
  }
  // A new match starts with no births.
  static void Clear() {
    own_.clear();
    other_.clear();
  }

 private:
  static inline std::map<UnitType, int> own_;
  static inline std::map<UnitType, int> other_;
};
