#pragma once
// The chest zone of the character view: for the artifact or horse skin being viewed, one button per
// chest kind whose table can give it; a click reports the kind.
#include <functional>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "data/assets/ListListRandomItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "screens/chests/ChestType.h"

class ChestConfigAsset;

class CharViewChestZone : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void Refresh(TroopClothSets troopClothSet, UnitType unitType, std::function<void(ChestType)> onChestClick);
  void RefreshForHorseView(ArtifactType artifactType, std::function<void(ChestType)> onChestClick);
  // Any entry of any group is that unit's artifact of that set with a positive weight.
  static bool IsArtfactAvaiableInThisChest(TroopClothSets troopClothSet, UnitType unitType, const ListListRandomItem& table);
  // The character view's answer to a click: the menu of that chest kind; any other kind is an error.
  static void OpenChestMenu(ChestType kind);

  std::vector<engine::Handle<engine::Button>> chestButtons;  // button i stands for ChestType i
  ChestConfigAsset* chestConfig = nullptr;
};
