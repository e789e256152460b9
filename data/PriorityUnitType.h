#pragma once
// The unit class a line-up prefers to target first; Default has no preference.
enum class PriorityUnitType : int {
  Default = 0,
  TavrinHorse = 1,
  Hunter = 2,
  SwordMan = 3,
  Bowman = 4,
  Hoplite = 5,
  Priest = 6,
  Cyclops = 7,
};
