#pragma once
// How a screen opens and closes: at once, or with the content popping in and out over a fading overlay.
enum class PanelAnimationType { NONE = 0, SCALE = 1 };

inline bool IsKnownAnimation(PanelAnimationType type) {
  return type == PanelAnimationType::NONE || type == PanelAnimationType::SCALE;
}
