#pragma once
// A god that arrives as a statue: stoned with no end and its animation held. Its tournament behaviour
// comes with the tournament.
#include "battle/units/TroopGod.h"

class StoneGod : public TroopGod {
 public:
  void OnBorn();
};
