#pragma once
// A cell of the stage popup's reel: one reward's icon, and its quantity when above 1.
#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "screens/common/UISmallIcon.h"

class UIMapRewardItem : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void SetData(const BaseItem& item);
  const BaseItem& Data() const { return data; }

  engine::Handle<UISmallIcon> icon;
  engine::Handle<engine::Text> textQuantity;

 private:
  BaseItem data;
};
