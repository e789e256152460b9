#pragma once
// One entry of the character view's artifact lists: the unit's icon in a set, a lock mark, an equipped
// mark and an optional selection mark. The list binds its button.
#include <string>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AtifactItemToggle : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  bool Locked() const;
  // true: lock shown, equipped mark hidden; false: the reverse.
  void SetLocked(bool value);
  bool Equiped() const;
  void SetEquiped(bool value);
  void SetData(UnitType unitType, TroopClothSets type, bool isLocked, bool isEquiped);
  void IsSelect(bool selected);
  engine::Button* Button() const { return gameObject()->GetComponent<engine::Button>(); }
  TroopClothSets Set() const { return set; }

  engine::Handle<engine::Image> imageLock, imageUnlocked, iconImg, imageSelect;
  engine::Handle<engine::Text> textClassType;
  std::vector<std::string> artifactIcons;  // sprite paths by UnitType

 private:
  TroopClothSets set = TroopClothSets::None;
};
