/*
 * Turns an item's number into its enumerator name by position in three tables, so the table order
 * must follow the enum values.
 */
#include "screens/TreasureItems.h"

#include <array>
#include <string_view>

std::string TreasureItemsName(TreasureItems item) {
  static constexpr std::array<std::string_view, 5> kSets = {"Demeter", "Achlys", "Chronos", "Ares", "Hades"};
  static constexpr std::array<std::string_view, 6> kUnits = {"Hunter", "Swordman", "Bowman", "Hoplite", "Priest", "Cyclops"};
  static constexpr std::array<std::string_view, 9> kBooks = {
      "DeerhornsArtemis", "TheseussCourage", "ArrowOfPhiloctetes", "BestowOfAthena", "SpellOfHera",
      "HermesSummon",     "AchillesSummon",  "BattlecryOfHephaestus", "TheAuraOfZeus"};
  const int value = static_cast<int>(item);
  if (value == 0) return "Coins";
  // Item 15 becomes 14: 14 / 6 = 2 picks Chronos and 14 % 6 = 2 picks Bowman, giving
  // "ChronosBowman".
  if (value >= 1 && value <= 30) {
    const auto i = static_cast<size_t>(value - 1);
    return std::string(kSets[i / 6]) + std::string(kUnits[i % 6]);
  }
  if (value >= 31 && value <= 39) return std::string(kBooks[static_cast<size_t>(value - 31)]);
  // Values outside the enum come back as digits, for example "40".
  return std::to_string(value);
}
