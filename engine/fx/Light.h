#pragma once
// A light over the battlefield: the world pass tints lit drawables (ground, unit and castle sprites)
// by the sum of the enabled lights' colour × intensity, capped at full brightness. With no enabled light
// the battlefield is drawn at full brightness.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Behaviour {
 public:
  float intensity = 1.0f;
  Color color = Color::white();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The tint of lit drawables now.
  static Color BattlefieldTint();
};

}  // namespace engine
