#pragma once
// The intro a new player sees before the home screen: its frames (child objects) show one after another
// for `frameSeconds` each, then the intro's object goes away by itself. The menu music waits for that.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Cinematic : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  float frameSeconds = 1.5f;
  int CurrentFrame() const { return current_; }

 private:
  engine::Routine Play();
  int current_ = -1;
};
