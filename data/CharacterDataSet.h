#pragma once
// A troop's or god's statistics sheet: battle statistics, looks and costs.
#include "battle/units/UnitBattleStats.h"
#include "data/CharacterSubStats.h"
#include "data/CharacterVisualStats.h"

struct CharacterDataSet {
  UnitBattleStats battleStats;
  CharacterVisualStats constStats;
  CharacterSubStats hudStats;
};
