#pragma once
// A two-level weighted reward table: a group is drawn by its point, then an entry inside it, so an
// entry's chance is its group's share of the group points times its share within the group. Caches as
// in ListRandomItem; a group without entries or weight yields nothing.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/assets/AssetReader.h"
#include "data/assets/ListRandomItem.h"

class ListListRandomItem {
 public:
  ListListRandomItem() = default;
  explicit ListListRandomItem(std::vector<ListRandomItem> groups) : items(std::move(groups)) {}
  ListListRandomItem(const ListListRandomItem& other) : items(other.items) {}
  ListListRandomItem& operator=(const ListListRandomItem& other);
  ListListRandomItem(ListListRandomItem&&) = default;
  ListListRandomItem& operator=(ListListRandomItem&&) = default;

  std::optional<RandomItem> RandomReward();
  std::vector<RandomItem> RandomRewards(int count);
  // Drops the group cache so the next draw rebuilds it; each group keeps its own cache.
  void ClearCache();

  void ReloadCache();
  int IndexForRoll(float r) const;
  int RandomRewardIndex() const;

  const std::vector<ListRandomItem>& Items() const { return items; }
  void SetItems(std::vector<ListRandomItem> value);
  const std::vector<size_t>& ItemsCache() const { return itemsCache; }

  std::vector<ListRandomItem> items;

 private:
  std::vector<size_t> itemsCache;
  size_t drawable = 0;
};

void ReadListListRandomItem(AssetReader& reader, ListListRandomItem& table);
void to_json(nlohmann::json& j, const ListListRandomItem& table);
