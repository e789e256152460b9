#pragma once
// A label showing the player's name, kept current through UpdatePlayerName.
#include <any>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class PlayerNameText : public engine::Behaviour {
 public:
  static constexpr double kFirstUpdateDelay = 0.1;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdatePlayerName();

  engine::Handle<engine::Text> text;

 private:
  void OnNameChanged(engine::Component* sender, const std::any& param);
};
