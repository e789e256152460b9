#pragma once
// The look of a troop's movement and the projectile it shoots, from its statistics sheet.
#include <string>

struct CharacterVisualStats {
  float walkInjuredAdjust = 0.0f;
  float normalMoveAdjust = 0.0f;
  std::string projectileName;
};
