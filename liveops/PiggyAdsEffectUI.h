#pragma once
// The piggy-bank widget of the result screen. Until the piggy bank is built it only remembers that it
// was asked to slide in; a scene without it is fine (callers check Instance()).
#include "core/UnloadableSingleton.h"
#include "engine/core/Routine.h"

class PiggyAdsEffectUI : public UnloadableSingleton<PiggyAdsEffectUI> {
 public:
  // Slides in showing the bank's current fill.
  void ComeIn();
  bool CameIn() const { return cameIn_; }
  // Run on the widget after a victory dropped coins in the bank; the stand-in only counts the runs.
  engine::Routine IEWaiting();
  int WaitingCount() const { return waitingCount_; }

 private:
  bool cameIn_ = false;
  int waitingCount_ = 0;
};
