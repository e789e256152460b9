#pragma once
// One entry of a weighted reward table: the reward, its weight within the table and its display rarity.
// Saved as a BaseItem plus "10" (point) and "11" (rareType).
#include <nlohmann/json.hpp>

#include "data/BaseItem.h"
#include "data/assets/AssetReader.h"
#include "data/assets/ChestRareType.h"

class RandomItem : public BaseItem {
 public:
  RandomItem() = default;
  RandomItem(int id, int quantity, ::ItemType type, int point, ChestRareType rare = ChestRareType::Rare0)
      : BaseItem(id, quantity, type), point(point), rareType(rare) {}

  int Point() const { return point; }
  void SetPoint(int value) { point = value; }
  float RatePercent() const { return ratePercent; }
  void SetRatePercent(float value) { ratePercent = value; }
  ChestRareType RareType() const { return rareType; }
  void SetRareType(ChestRareType value) { rareType = value; }

  int point = 0;  // weight, 0 or more; an entry of weight 0 is never drawn
  ChestRareType rareType = ChestRareType::Rare0;
  float ratePercent = 0.0f;  // start of the entry's interval in [0, 1]; written when its table's cache is built
};

void ReadRandomItem(AssetReader& reader, RandomItem& item);
void to_json(nlohmann::json& j, const RandomItem& item);
