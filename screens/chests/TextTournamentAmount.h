/*
 * Supplies ChestAmountText with the tournament event and value; the direct call and the event
 * handler both end in the same UpdateAmount.
 */
#pragma once
// The count of the player's tournament chests.
#include "screens/chests/ChestAmountText.h"

class TextTournamentAmount : public ChestAmountText {
 public:
  void UpdateTournamentChest() { UpdateAmount(); }
  void HandleUpdateTournamentChest(engine::Component*, const std::any&) { UpdateAmount(); }

 protected:
  EventID Event() const override { return EventID::TournamentChestChange; }
  int Value() const override;
};
