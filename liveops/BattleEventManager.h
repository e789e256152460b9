#pragma once
// The running battle-pass event. Until the live events are built it only keeps the premium flag and the
// win-stage handler; Init is where the current battle-event data is taken. May be absent (callers check
// Current()).
#include <functional>

#include "services/OptionalService.h"

class BattleEventManager : public OptionalService<BattleEventManager> {
 public:
  virtual ~BattleEventManager() = default;
  // Takes the current battle-event data again; with clean, the player's progress of another event goes.
  virtual void Init(bool /*clean*/) {}
  bool IsPremium() const { return isPremium_; }
  virtual void SetIsPremium(bool value) { isPremium_ = value; }
  // The battle-pass handler of a campaign win's points; may be empty.
  std::function<void(int)> WinStage;

 private:
  bool isPremium_ = false;
};
