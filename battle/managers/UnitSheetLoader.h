#pragma once
// The battle statistics of a troop's sheet, the text resource "Units/{name}" ({"battleStats": {...}}),
// read once per name; a missing sheet gives zeros and is not looked for again.
#include <string>
#include <string_view>

#include "battle/units/UnitBattleStats.h"

class UnitSheetLoader {
 public:
  static UnitBattleStats LoadBattleStats(std::string_view prefabName);
  static void ClearCache();
};
