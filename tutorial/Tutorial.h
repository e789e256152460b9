#pragma once
// The first-play guide of the loaded scenes. For now only what the screens ask of it: whether a guide
// step is showing (its overlay object is active), while which the back key closes nothing.
#include "core/UnloadableSingleton.h"
#include "engine/core/GameObject.h"

class Tutorial : public UnloadableSingleton<Tutorial> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  bool IsDoing() const;
  // Starts the guide again from the save's checkpoint: the step on screen (it belonged to the save being
  // replaced) goes.
  void Restart();

  engine::Handle<engine::GameObject> overlay;  // shown while a step waits for the player
};
