#pragma once
// The premium edition's grant: once per run, every artifact set for every troop unit and no adverts.
#include "core/Singleton.h"

class PremiumService : public Singleton<PremiumService> {
 public:
  // True when this call gave some unit a set it did not own. Only the first call of a run does
  // anything, and only in the premium edition; that call always removes the adverts and saves.
  bool UnlockPremium();
  // A new run (tests).
  void Reset() { isLoaded = false; }

  bool isLoaded = false;
};
