#pragma once
// A god that arrives as a statue: stoned with no end and its animation held. It stands in the enemy's
// way and takes their blows; no later status touches it and it never moves or strikes by itself.
#include "battle/units/TroopGod.h"

class StoneGod : public TroopGod {
 public:
  void OnBorn();
  bool TakeStatus(Troop* sender, TroopStatus status, float duration) override;
  void DoUpdate(float deltaTime) override;
};
