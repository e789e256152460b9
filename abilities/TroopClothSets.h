#pragma once
// The artifact (costume) set a unit class wears; artifact-set definitions and prices are keyed by it.
#include <string>

enum class TroopClothSets : int {
  None = 0,
  Demeter = 1,
  Achlys = 2,
  Chronos = 3,
  Ares = 4,
  Hades = 5,
  China = 6,
  Germany = 7,
  Spain = 8,
  Roman = 9,
  JoanofArc = 10,
  Halloween = 11,
  Noel = 12,
  Hourse = 13,
  Egypt = 1000,
  Japan = 1001,
};

// The value's name, or its number for a value outside the list.
std::string TroopClothSetsName(TroopClothSets set);
