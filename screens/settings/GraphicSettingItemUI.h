#pragma once
// One graphics-level button of the settings dialog: its selection mark.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GraphicSettingItemUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void UpdateSelect(bool selected);

  engine::Handle<engine::GameObject> selectedGo;
};
