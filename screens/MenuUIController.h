#pragma once
// The menu scene's controller. Its presence tells the menu scene from the others.
#include "core/UnloadableSingleton.h"

class MenuUIController : public UnloadableSingleton<MenuUIController> {
 public:
  // Set by the Olympus result when the stage just played has coins left today: the next start of the
  // menu scene clears it and opens the Olympus menu.
  static inline bool OpenOlympusOnAwake = false;

  void Start() override;
};
