#pragma once
// The label of the player's coins. A change is shown when the coins flying to the counter have landed
// (or at once when the scene has no effect renderer); every change ends with a refresh, so the last one
// shows the final amount.
#include "engine/core/Routine.h"
#include "screens/common/SyncTextBase.h"

class CoinText : public SyncTextBase {
 protected:
  EventID Event() const override { return EventID::UpdateMoney; }
  int Value() const override;
  void OnEvent(engine::Component* sender, const std::any& param) override;

 private:
  engine::Routine WaitForCoins();
};
