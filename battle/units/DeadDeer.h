#pragma once
// The meat source of hunters: a unit whose hit points are the meat left. Cut without block, floor or
// text; when empty it sinks into the ground and returns to its pool.
#include "battle/units/Unit.h"
#include "engine/core/Routine.h"

class DeadDeer : public Unit {
 public:
  DeadDeer() = default;
  void TakeDamage(Unit* sender, float damage, float critical, bool showUI) override;
  void BackToTheDust() override;

 private:
  engine::Routine Sink();
};
