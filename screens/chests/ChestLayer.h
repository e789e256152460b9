#pragma once
// Keeps its object's canvas a fixed number of orders above the canvas group it sits in, so the chest
// stage draws over the menu and the menu's result and buttons over the stage wherever the menu's
// manager places the menu.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

class ChestLayer : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();

  int offset = 1;

 private:
  engine::Handle<engine::Canvas> own_;
  engine::Handle<engine::Canvas> group_;
};
