/*
 * Supplies ChestAmountText with the pandora event and value; both public update methods end in
 * UpdateAmount, and the handler ignores its arguments.
 */
#pragma once
// The count of the player's pandora boxes.
#include "screens/chests/ChestAmountText.h"

class TextPandoraAmount : public ChestAmountText {
 public:
  void UpdatePandoraChest() { UpdateAmount(); }
  void HandleUpdatePandoraChest(engine::Component*, const std::any&) { UpdateAmount(); }

 protected:
  EventID Event() const override { return EventID::PandoraChestChange; }
  int Value() const override;
};
