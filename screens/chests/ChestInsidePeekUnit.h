#pragma once
// One icon of the chest content preview: the reward's picture and, for artifact sets that have one, the
// class badge.
#include "data/assets/RandomItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class ChestInsidePeekUnit : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Setup(const RandomItem& randomItem);

  engine::Handle<engine::Image> unitIcon;
  engine::Handle<engine::Image> classIcon;
};
