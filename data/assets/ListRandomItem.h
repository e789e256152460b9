#pragma once
// A one-level weighted reward table; also one group of a two-level table, drawn there by its own point.
// The first draw builds a cache: the entries ordered by weight, largest first, each holding the start of
// its interval. The cache is built once per table object, so later weight changes do not affect draws.
// Entries (and whole tables) of weight 0 are never drawn. Draws use the rewards random stream.
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "data/assets/AssetReader.h"
#include "data/assets/RandomItem.h"

class ListRandomItem {
 public:
  ListRandomItem() = default;
  explicit ListRandomItem(std::vector<RandomItem> entries, int groupPoint = 0)
      : items(std::move(entries)), point(groupPoint) {}
  // A copy starts without a cache: the cache refers to its own table's entries.
  ListRandomItem(const ListRandomItem& other)
      : items(other.items), point(other.point), ratePercent(other.ratePercent) {}
  ListRandomItem& operator=(const ListRandomItem& other);
  ListRandomItem(ListRandomItem&&) = default;
  ListRandomItem& operator=(ListRandomItem&&) = default;

  // One drawn entry; none for a table without entries or without weight.
  std::optional<RandomItem> RandomReward();
  // `count` independent draws with replacement, leaving out draws that yield nothing.
  std::vector<RandomItem> RandomRewards(int count);

  // Builds the cache when it is missing or empty; logs "[Random] Sum rate point error" when the weights
  // sum to 0 or less (then nothing can be drawn).
  void ReloadCache();
  // The position in the cache whose interval holds r, in [0, 1]; -1 when nothing can be drawn.
  int IndexForRoll(float r) const;
  // IndexForRoll of a fresh uniform draw.
  int RandomRewardIndex() const;

  const std::vector<RandomItem>& Items() const { return items; }
  void SetItems(std::vector<RandomItem> value);
  int Point() const { return point; }
  void SetPoint(int value) { point = value; }
  float RatePercent() const { return ratePercent; }
  void SetRatePercent(float value) { ratePercent = value; }
  // The cached order (indices into Items), empty before the first draw.
  const std::vector<size_t>& ItemsCache() const { return itemsCache; }

  std::vector<RandomItem> items;
  int point = 0;             // weight of this group inside a two-level table
  float ratePercent = 0.0f;  // start of the group's interval; written when the two-level cache is built

 private:
  std::vector<size_t> itemsCache;  // indices into items, heaviest first
  size_t drawable = 0;             // leading cache entries with a positive weight
};

void ReadListRandomItem(AssetReader& reader, ListRandomItem& table);
void to_json(nlohmann::json& j, const ListRandomItem& table);
