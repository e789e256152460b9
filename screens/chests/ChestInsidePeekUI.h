#pragma once
// The chest content preview: every distinct reward the chest's table can give, one icon each, grouped by
// rarity. Built once per menu; a reward listed twice shows once, where it last appears.
#include <vector>

#include "data/assets/ListListRandomItem.h"
#include "data/assets/RandomItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "screens/chests/ChestType.h"

class ChestInsidePeekUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void Setup(ChestType chestType);
  // Coins and experience are one reward whatever their quantity; other kinds by type and id.
  static bool CheckItemAreIdentityEqual(const RandomItem& item0, const RandomItem& item1);
  const RandomItem* FindItemInClassifed(const RandomItem& randomItem) const;
  // The collection step alone (tests).
  static std::vector<RandomItem> Classify(const ListListRandomItem& table);

  std::vector<engine::Handle<engine::GameObject>> rareItemGroups;  // by ChestRareType
  engine::Handle<engine::GameObject> itemSample;
  std::vector<RandomItem> itemRareClassify;
  bool setupOnce = false;
};
