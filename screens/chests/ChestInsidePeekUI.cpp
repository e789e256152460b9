/*
 * Flattens a chest table into a list of distinct rewards and fills the rarity groups with icons
 * cloned from one sample. Setup runs the whole path: it fetches the table, classifies it, clears
 * the old children and then clones. The classified list stays in the component, where later
 * lookups search it.
 */
#include "screens/chests/ChestInsidePeekUI.h"

#include "data/ItemType.h"
#include "data/assets/ChestConfigAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "screens/chests/ChestInsidePeekUnit.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"

ENGINE_REGISTER_COMPONENT(ChestInsidePeekUI, "ChestInsidePeekUI");

void ChestInsidePeekUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rareItemGroups", rareItemGroups);
  v("itemSample", itemSample);
  v("setupOnce", setupOnce);
}

bool ChestInsidePeekUI::CheckItemAreIdentityEqual(const RandomItem& item0, const RandomItem& item1) {
  const ItemType type = item0.ItemType();
  if (type == ItemType::Coin || type == ItemType::Exp) return item0.type == item1.type;
  return item0.type == item1.type && item0.id == item1.id;
}

const RandomItem* ChestInsidePeekUI::FindItemInClassifed(const RandomItem& randomItem) const {
  // The returned pointer aims into itemRareClassify, so it holds only until that list is rebuilt.
  for (const RandomItem& item : itemRareClassify)
    if (CheckItemAreIdentityEqual(item, randomItem)) return &item;
  return nullptr;
}

std::vector<RandomItem> ChestInsidePeekUI::Classify(const ListListRandomItem& table) {
  std::vector<RandomItem> out;
  for (const ListRandomItem& group : table.items)
    for (const RandomItem& entry : group.items) {
      for (auto it = out.begin(); it != out.end(); ++it)
        if (CheckItemAreIdentityEqual(*it, entry)) {
          // Dropping the earlier match and appending the new one keeps the last occurrence: A, B,
          // A ends as B, A. The list never holds duplicates, so one removal is enough.
          out.erase(it);
          break;
        }
      out.push_back(entry);
    }
  return out;
}

void ChestInsidePeekUI::Setup(ChestType chestType) {
  if (setupOnce) return;
  // Set before the table is looked up, so a call that finds no table also counts as the one build,
  // and a later call with another kind does nothing.
  setupOnce = true;
  ChestConfigAsset* config = ChestShared::Config();
  ListListRandomItem* table = config ? ChestRules::PreviewTable(*config, chestType) : nullptr;
  if (!table) return;
  itemRareClassify = Classify(*table);
  engine::GameObject* sample = itemSample.Get();
  if (sample) sample->SetActive(false);
  for (size_t rarity = 0; rarity < rareItemGroups.size(); ++rarity) {
    engine::GameObject* group = rareItemGroups[rarity].Get();
    if (!group) continue;
    engine::Transform* parent = group->transform();
    // Counting down keeps the remaining indexes right even if a child leaves the list at once.
    for (int c = parent->childCount() - 1; c >= 0; --c) {
      engine::GameObject* child = parent->GetChild(c)->gameObject();
      // The sample may itself be a child of this group and is still needed for the clones below.
      if (child != sample) engine::Destroy(child);
    }
    if (!sample) continue;
    for (const RandomItem& entry : itemRareClassify) {
      // An entry whose rarity has no group in the list gets no icon.
      if (static_cast<size_t>(entry.rareType) != rarity) continue;
      engine::GameObject* copy = engine::Instantiate(sample, parent, false);
      copy->SetActive(true);
      if (auto* unit = copy->GetComponent<ChestInsidePeekUnit>()) unit->Setup(entry);
    }
  }
}
