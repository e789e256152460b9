#pragma once
// The class of a unit, set on each template. 0..6 index the player's unit records.
#include <string>

enum class UnitType : int {
  None = -1,
  TavrinHorse = 0,
  Hunter = 1,
  SwordMan = 2,
  Bowman = 3,
  Hoplite = 4,
  Priest = 5,
  Cyclops = 6,
  Hermes = 7,
  Achilles = 8,
  Zeus = 9,
};

// The value's name, or its number for a value outside the list.
std::string UnitTypeName(UnitType type);
