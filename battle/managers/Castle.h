#pragma once
// A team's castle as far as the units need it now: a moving unit of the castle pool that troops can
// attack, find as their side's base and ask for shelter. Food, the spawn queue, sheltering and the
// archers come with the castle's own behaviour; until then it takes no troop in.
#include "battle/units/DynamicUnit.h"

class Troop;

class Castle : public DynamicUnit {
 public:
  Castle() = default;
  // Shelters the troop; false when refused.
  virtual bool TryImportTroop(Troop* /*troop*/) { return false; }
  // Lets a sheltered troop out; false when refused.
  virtual bool TryExportTroops(Troop* /*troop*/) { return false; }
};
