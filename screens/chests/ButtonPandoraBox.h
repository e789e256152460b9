#pragma once
// A chest button that opens the pandora menu and tells what a box is and how the bonus box is earned.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ButtonPandoraBox : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> textDescription;
  engine::Handle<engine::Text> textNumber;
};
