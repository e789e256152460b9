#pragma once
// A chest button that opens the tournament-chest menu.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ButtonTournamentBox : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Handle<engine::Button> button;
};
