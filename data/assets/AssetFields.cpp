/*
 * Reads items, item lists and stat values from configuration JSON, and looks up a stat by key in a
 * list already read.
 */
#include <string>

#include "core/Log.h"
#include "data/assets/BaseItemFields.h"
#include "data/assets/ListBaseItem.h"
#include "data/assets/StatValue.h"

void ReadBaseItem(AssetReader& reader, BaseItem& item) {
  reader.Read("00", item.id);
  reader.Read("01", item.quantity);
  reader.Read("02", item.type);
  // Checked after the read, so a type left out of the JSON is tested with the value the item
  // already held.
  reader.Require(item.type >= 0 && item.type <= static_cast<int>(ItemType::Crystal), "02",
                 "an item type must be 0 to " + std::to_string(static_cast<int>(ItemType::Crystal)));
}

void ReadListBaseItem(AssetReader& reader, ListBaseItem& list) { reader.ReadList("00", list.items, ReadBaseItem); }

void ReadStatValue(AssetReader& reader, StatValue& stat) {
  reader.Read("key", stat.key);
  reader.Read("value", stat.value);
  reader.Read("isPercent", stat.isPercent);
}

float FindStat(const std::vector<StatValue>& stats, std::string_view key, bool logWarning, bool calculatePercent,
               std::string_view errorPrefix) {
  // Stands in for a missing key, so the lookup gives 0 instead of failing.
  static const StatValue kEmpty;
  const StatValue* found = &kEmpty;
  for (const StatValue& stat : stats) {
    if (stat.key == key) {
      found = &stat;
      break;
    }
  }
  // A stat that is present with value 0 is logged just like a missing one.
  if (logWarning && (found->value == 0.0f || found->key.empty()))
    Log::Error(std::string(errorPrefix) + std::string(key));
  // With calculatePercent, a percent stat of 25 returns 0.25.
  return found->isPercent && calculatePercent ? found->value / 100.0f : found->value;
}
