#pragma once
// The view of one reward item in a list: its icon and its quantity.
#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BasicItemUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The item's icon, and its quantity as text; artifacts, ad removal and the battle speed-up show no
  // quantity, nor does a quantity of 0 or less.
  void SetData(const BaseItem& item);
  void SetActive(bool value);

  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> quantityText;
};
