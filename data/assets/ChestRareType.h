#pragma once
// Display rarity class of a reward entry; the chest screens colour by it, draws ignore it.
enum class ChestRareType : int {
  Rare0 = 0,
  Rare1 = 1,
  Rare2 = 2,
  Rare3 = 3,
};
