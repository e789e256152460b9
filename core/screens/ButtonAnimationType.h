#pragma once
// The press feedback of a button.
enum class ButtonAnimationType : int {
  NONE = -1,  // none
  SCALE = 0,  // shrink on press, overshoot and settle on release
  BACK = 1,   // shrink on press and again on release
};
