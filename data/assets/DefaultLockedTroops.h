#pragma once
// Unit classes a stage win can unlock; the values index the save's unit records.
enum class DefaultLockedTroops : int {
  Bowman = 3,
  Hoplite = 4,
  Priest = 5,
  Cyclops = 6,
};
