#pragma once
// A group of items in configuration: one cost tier, one check-in day, one promotion choice.
// Saved with its list under "00".
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/AssetReader.h"

class ListBaseItem {
 public:
  const std::vector<BaseItem>& Items() const { return items; }
  void SetItems(std::vector<BaseItem> value) { items = std::move(value); }

  std::vector<BaseItem> items;
};

void ReadListBaseItem(AssetReader& reader, ListBaseItem& list);
