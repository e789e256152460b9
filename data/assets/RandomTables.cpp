/*
 * Draws weighted random rewards from one-level and two-level tables, and reads and writes those
 * tables as JSON. Both shapes share two templates: BuildCache sorts indices by weight and gives
 * each entry the start of its interval, and IndexIn turns a roll into a cache position. A draw
 * builds the cache if needed, rolls, then maps the position through the cache to an item.
 * Replacing the entries through SetItems or assignment drops the cache, because its indices and
 * interval starts belong to the old entries.
 */
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "core/Log.h"
#include "data/assets/BaseItemFields.h"
#include "data/assets/ListListRandomItem.h"
#include "data/assets/ListRandomItem.h"
#include "data/assets/RandomItem.h"
#include "engine/core/Random.h"

namespace {

// Shared by both table shapes: T has `point` and `ratePercent`. The cache lists indices heaviest first
// (ties keep their authored order); only the leading entries with a positive weight get intervals.
template <class T>
void BuildCache(std::vector<T>& items, std::vector<size_t>& cache, size_t& drawable) {
  // A filled cache is kept as it is. A table whose weights are all 0 also gets a filled cache, so
  // its error is logged once per build and not on every draw.
  if (!cache.empty() || items.empty()) return;
  cache.resize(items.size());
  std::iota(cache.begin(), cache.end(), size_t{0});
  std::stable_sort(cache.begin(), cache.end(), [&](size_t a, size_t b) { return items[a].point > items[b].point; });
  // Summed in 64 bits so that several large int weights do not overflow.
  int64_t sum = 0;
  drawable = 0;
  // The order is descending, so the first weight of 0 ends the drawable part.
  for (size_t k : cache) {
    if (items[k].point <= 0) break;
    sum += items[k].point;
    ++drawable;
  }
  if (sum <= 0) {
    Log::Error("[Random] Sum rate point error");
    return;
  }
  // Weights 20, 50, 30 give the cache order 1, 2, 0 and the starts 0, 0.5 and 0.8. Entries of
  // weight 0 receive the final running total but stay outside drawable.
  float start = 0.0f;
  for (size_t k : cache) {
    items[k].ratePercent = start;
    if (items[k].point > 0) start += static_cast<float>(items[k].point) / static_cast<float>(sum);
  }
}

// The last drawable position whose interval start is at or below r; the first always qualifies (0).
template <class T>
int IndexIn(const std::vector<T>& items, const std::vector<size_t>& cache, size_t drawable, float r) {
  // Searching from the back finds the interval without storing its end. With starts 0, 0.5 and
  // 0.8, a roll of 0.6 fails at position 2 and stops at position 1; a roll of 1 gives the last
  // position, even if rounding left the total slightly off 1.
  for (size_t i = drawable; i-- > 0;) {
    if (cache[i] < items.size() && r >= items[cache[i]].ratePercent) return static_cast<int>(i);
  }
  return drawable > 0 ? 0 : -1;
}

}  // namespace

// ---- RandomItem ----

void ReadRandomItem(AssetReader& reader, RandomItem& item) {
  ReadBaseItem(reader, item);
  reader.Read("10", item.point);
  reader.Require(item.point >= 0, "10", "a weight must be 0 or more");
  reader.Read("11", item.rareType);
  const int rare = static_cast<int>(item.rareType);
  reader.Require(rare >= 0 && rare <= 3, "11", "a rarity must be 0 to 3");
}

// ratePercent is left out because BuildCache derives it again from the weights.
void to_json(nlohmann::json& j, const RandomItem& item) {
  j = nlohmann::json{{"00", item.id},
                     {"01", item.quantity},
                     {"02", item.type},
                     {"10", item.point},
                     {"11", static_cast<int>(item.rareType)}};
}

// ---- ListRandomItem ----

ListRandomItem& ListRandomItem::operator=(const ListRandomItem& other) {
  if (this != &other) {
    items = other.items;
    point = other.point;
    ratePercent = other.ratePercent;
    itemsCache.clear();
    drawable = 0;
  }
  return *this;
}

// drawable must be reset together with the cache: IndexIn uses it as the bound when indexing the
// cache.
void ListRandomItem::SetItems(std::vector<RandomItem> value) {
  items = std::move(value);
  itemsCache.clear();
  drawable = 0;
}

void ListRandomItem::ReloadCache() { BuildCache(items, itemsCache, drawable); }

int ListRandomItem::IndexForRoll(float r) const { return IndexIn(items, itemsCache, drawable, r); }

int ListRandomItem::RandomRewardIndex() const {
  // Returns before rolling, so a table that cannot be drawn does not advance the shared rewards
  // stream.
  if (drawable == 0) return -1;
  return IndexForRoll(engine::Random::Rewards().value());
}

std::optional<RandomItem> ListRandomItem::RandomReward() {
  ReloadCache();
  const int index = RandomRewardIndex();
  if (index < 0 || static_cast<size_t>(index) >= itemsCache.size()) return std::nullopt;
  // The roll gives a position in the cache, which then gives the index into items; the caller
  // receives a copy.
  return items[itemsCache[static_cast<size_t>(index)]];
}

std::vector<RandomItem> ListRandomItem::RandomRewards(int count) {
  std::vector<RandomItem> out;
  if (items.empty()) return out;
  ReloadCache();
  for (int i = 0; i < count; ++i)
    if (auto reward = RandomReward()) out.push_back(std::move(*reward));
  return out;
}

// Entries are read into a local list and handed to SetItems, so a table that is read again also
// loses its old cache.
void ReadListRandomItem(AssetReader& reader, ListRandomItem& table) {
  std::vector<RandomItem> entries;
  reader.ReadList("00", entries, ReadRandomItem);
  table.SetItems(std::move(entries));
  reader.Read("01", table.point);
  reader.Require(table.point >= 0, "01", "a weight must be 0 or more");
}

void to_json(nlohmann::json& j, const ListRandomItem& table) {
  j = nlohmann::json{{"00", table.items}, {"01", table.point}};
}

// ---- ListListRandomItem ----

ListListRandomItem& ListListRandomItem::operator=(const ListListRandomItem& other) {
  if (this != &other) {
    items = other.items;
    ClearCache();
  }
  return *this;
}

void ListListRandomItem::SetItems(std::vector<ListRandomItem> value) {
  items = std::move(value);
  ClearCache();
}

void ListListRandomItem::ClearCache() {
  itemsCache.clear();
  drawable = 0;
}

void ListListRandomItem::ReloadCache() { BuildCache(items, itemsCache, drawable); }

int ListListRandomItem::IndexForRoll(float r) const { return IndexIn(items, itemsCache, drawable, r); }

int ListListRandomItem::RandomRewardIndex() const {
  if (drawable == 0) return -1;
  return IndexForRoll(engine::Random::Rewards().value());
}

// Makes two rolls, one for the group and one inside it. A group with 30 of 100 points and an entry
// with 1 of 4 points in it give 0.3 * 0.25, or 7.5%. If the chosen group yields nothing, no other
// group is tried.
std::optional<RandomItem> ListListRandomItem::RandomReward() {
  ReloadCache();
  const int index = RandomRewardIndex();
  if (index < 0 || static_cast<size_t>(index) >= itemsCache.size()) return std::nullopt;
  // Draws on the stored group, not a copy, so the cache the group builds is there for later draws.
  return items[itemsCache[static_cast<size_t>(index)]].RandomReward();
}

std::vector<RandomItem> ListListRandomItem::RandomRewards(int count) {
  std::vector<RandomItem> out;
  if (items.empty()) return out;
  // Empty draws are skipped without a retry, so the result can hold fewer than count rewards.
  for (int i = 0; i < count; ++i)
    if (auto reward = RandomReward()) out.push_back(std::move(*reward));
  return out;
}

void ReadListListRandomItem(AssetReader& reader, ListListRandomItem& table) {
  std::vector<ListRandomItem> groups;
  reader.ReadList("00", groups, ReadListRandomItem);
  table.SetItems(std::move(groups));
}

void to_json(nlohmann::json& j, const ListListRandomItem& table) { j = nlohmann::json{{"00", table.items}}; }
