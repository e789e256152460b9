#pragma once
// A talent of a unit: a level (capped by its upgrade limit) and the statistics bonus at that level.
// The base gives no bonus; the talent kinds compute theirs from the owner's current base statistics.
#include "battle/units/UnitBattleStats.h"
#include "engine/core/Component.h"

class Unit;

class Talent : public engine::Behaviour {
 public:
  Talent() = default;
  Talent(const Talent&) = delete;
  Talent& operator=(const Talent&) = delete;

  void Fields(engine::FieldVisitor& v) override;

  int Level() const { return level; }
  // Stores min(value, upgradeLimit).
  void SetLevel(int value);
  virtual UnitBattleStats CalculateBonusStats() { return {}; }

  // The unit this talent belongs to (the unit on the same object).
  Unit* Owner() const;

  int upgradeLimit = 0;  // highest level; template value

 protected:
  int level = 0;
};
