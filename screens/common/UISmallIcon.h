#pragma once
// The small view of one item: its small icon and its quantity, for every item type.
#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UISmallIcon : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void SetData(const BaseItem& item);
  void SetActive(bool v);

  engine::Handle<engine::Text> quantityLb;
  engine::Handle<engine::Image> icon;
};
