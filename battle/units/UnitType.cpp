/*
 * Turns a unit type into readable text through a name table in enum order.
 */
#include "battle/units/UnitType.h"

#include <array>
#include <string_view>

std::string UnitTypeName(UnitType type) {
  static constexpr std::array<std::string_view, 11> kNames = {
      "None", "TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops", "Hermes", "Achilles", "Zeus"};
  // Shifted by one because None is -1: Hunter, 1, reads slot 2.
  const int index = static_cast<int>(type) + 1;
  if (index >= 0 && index < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(index)]);
  return std::to_string(static_cast<int>(type));
}
