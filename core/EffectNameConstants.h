#pragma once
// Names of the selection-aura effects in the effect pool.
#include <string_view>

struct EffectNameConstants {
  static constexpr std::string_view SelectionBuffAuraEnemy = "SelectionBuffAuraEnemy";
  static constexpr std::string_view SelectionBuffAura = "SelectionBuffAura";
};
