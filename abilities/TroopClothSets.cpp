/*
 * Maps a set to its text name, which the troop's look also uses as costume folder and livery
 * suffix, so changing a string changes which art is looked up.
 */
#include "abilities/TroopClothSets.h"

#include <array>
#include <string_view>

std::string TroopClothSetsName(TroopClothSets set) {
  // Indexed by enum value, so the order must follow the enum from 0 to 13. Egypt and Japan lie far
  // outside and are matched separately; 14 yields "14".
  static constexpr std::array<std::string_view, 14> kNames = {
      "None", "Demeter", "Achlys", "Chronos", "Ares", "Hades", "China",
      "Germany", "Spain", "Roman", "JoanofArc", "Halloween", "Noel", "Hourse"};
  const int value = static_cast<int>(set);
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(value)]);
  if (set == TroopClothSets::Egypt) return "Egypt";
  if (set == TroopClothSets::Japan) return "Japan";
  return std::to_string(value);
}
