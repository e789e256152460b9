/*
 * Turns a magic book value into its name, or into its decimal number when the table has no entry
 * for it.
 */
#include "abilities/MagicBookType.h"

#include <array>
#include <string_view>

std::string MagicBookTypeName(MagicBookType type) {
  // The index is the enum value, so both lists must keep the same order: 9 gives "FullDemeter",
  // while 23 falls through to "23".
  static constexpr std::array<std::string_view, 23> kNames = {
      "DeerhornsArtemis", "TheseussCourage", "ArrowOfPhiloctetes", "BestowOfAthena", "SpellOfHera",
      "HermesSummon",     "AchillesSummon",  "BattlecryOfHephaestus", "TheAuraOfZeus", "FullDemeter",
      "FullAchlys",       "FullChronos",     "FullAres",           "FullHades",      "FullChina",
      "FullGermany",      "FullSpain",       "FullRoman",          "FullJoanofArc",  "FullHalloween",
      "FullChrismas",     "FullEgypt",       "FullJapan"};
  const int value = static_cast<int>(type);
  if (value == -1) return "None";
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<size_t>(value)]);
  return std::to_string(value);
}
