#pragma once
// Whether the back key may close a screen: its own switch, and a guide that exists in the scene and
// is not showing a step (without a guide object the key closes nothing).
#include "tutorial/Tutorial.h"

inline bool BackKeyAllowed(bool canEscapeKeyClose) {
  if (!canEscapeKeyClose) return false;
  const Tutorial* tutorial = Tutorial::Instance();
  return tutorial && !tutorial->IsDoing();
}
