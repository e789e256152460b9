#pragma once
// The statistics sheet of an object that is not a troop (the horse castle).
#include "battle/units/UnitBattleStats.h"

struct MiscObjDataSet {
  UnitBattleStats battleStats;
};
