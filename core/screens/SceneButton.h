#pragma once
// Loads a scene when the button on its object is clicked.
#include <string>

#include "engine/core/Component.h"

class SceneButton : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string sceneName;
};
