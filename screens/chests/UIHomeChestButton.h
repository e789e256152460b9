#pragma once
// The home screen's chest button: opens the chest hub and hides its badge whenever it is shown.
#include "core/BadgeUI.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class UIHomeChestButton : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  engine::Handle<engine::Button> button;
  engine::Handle<BadgeUI> badgeUI;
};
