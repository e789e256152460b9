/*
 * Supplies ChestAmountText with the treasure event and value; the handler ignores sender and
 * payload, so both update methods behave alike.
 */
#pragma once
// The count of the player's treasure chests.
#include "screens/chests/ChestAmountText.h"

class TreasureAmountText : public ChestAmountText {
 public:
  void UpdateTreasureChest() { UpdateAmount(); }
  void HandleUpdateTreasureChest(engine::Component*, const std::any&) { UpdateAmount(); }

 protected:
  EventID Event() const override { return EventID::TreasureChestChange; }
  int Value() const override;
};
