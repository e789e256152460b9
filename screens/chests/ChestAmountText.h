#pragma once
// The chest-count labels (treasure, pandora, tournament): the count of their kind, refreshed on its
// change event. At 0 the label and its badge (the nearest image at or above it) turn fully transparent.
#include <any>

#include "core/EventID.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class ChestAmountText : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateAmount();

  engine::Handle<engine::Text> text;

 protected:
  virtual EventID Event() const = 0;
  virtual int Value() const = 0;

 private:
  void OnChange(engine::Component* sender, const std::any& param);
};
