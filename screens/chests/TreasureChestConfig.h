#pragma once
// The lucky-point roll of the older chest panel: a chance per item (raised to the lucky chance once the
// lucky points reach the threshold) and each item's amount range.
#include <vector>

#include "screens/TreasureItems.h"

class TreasureItemConfig {
 public:
  TreasureItems itemType = TreasureItems::Coins;
  int minAmount = 1;
  int maxAmount = 1;
};

class TreasureChestConfig {
 public:
  int baseChance = 0;      // percent per item
  int luckyPointAdd = 0;   // lucky points every opening adds
  int luckyThreshold = 0;  // lucky points from which luckyChance applies
  int luckyChance = 0;     // percent per item
  std::vector<TreasureItemConfig> items;
};
