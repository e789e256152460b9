#pragma once
// The player's unit records by index.
enum class PlayerOwnedUnits : int {
  Castle = 0,
  Hunter = 1,
  SwordMan = 2,
  Bowman = 3,
  Hoplite = 4,
  Priest = 5,
  Cyclops = 6,
};
