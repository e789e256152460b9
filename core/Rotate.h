#pragma once
// Spins its object about the vertical axis at 100 degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("angle", angle);
  }
  void Start() override;
  void Update() override;

  engine::Vector3 angle;  // Euler angles, degrees
};
