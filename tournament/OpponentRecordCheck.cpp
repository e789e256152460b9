/*
 * Checks a list of unit records against fixed bounds and known names before it is used. Validate
 * walks the records in order and leaves through Refuse at the first rule broken, with the record's
 * index in the reason. What concerns the list as a whole, a horse and a hunter, is settled after
 * the walk.
 */
#include "tournament/OpponentRecordCheck.h"

#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"

namespace {

// Returns false so that a check can refuse in one statement; a null `why` just drops the reason.
bool Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

bool IsClothSet(int value) {
  return (value >= static_cast<int>(TroopClothSets::None) && value <= static_cast<int>(TroopClothSets::Hourse)) ||
         value == static_cast<int>(TroopClothSets::Egypt) || value == static_cast<int>(TroopClothSets::Japan);
}

// The horse wears 0 (never chosen) or one of the horse artifacts 78..81.
bool IsHorseCostume(int value) { return value == 0 || (value >= 78 && value <= 81); }

}  // namespace

bool OpponentRecordCheck::Validate(const std::vector<UnitRoammingData>& units, std::string* why) {
  if (units.empty()) return Refuse(why, "no unit records");
  // Size limits come before the loops over the same data, here and below, which bounds the work a
  // huge list can cause.
  if (units.size() > kMaxRecords) return Refuse(why, "too many unit records");
  bool horse = false, hunter = false;
  for (size_t i = 0; i < units.size(); ++i) {
    const UnitRoammingData& record = units[i];
    const std::string at = "record " + std::to_string(i);
    // The base template of one of the player classes, exactly: the name is spawned as it stands.
    UnitType type = UnitType::None;
    // Tries each class name from TavrinHorse to Cyclops; without an exact match the type stays
    // None and the record is refused.
    for (int t = static_cast<int>(UnitType::TavrinHorse); t <= static_cast<int>(UnitType::Cyclops); ++t)
      if (record.prefabName == UnitTypeName(static_cast<UnitType>(t))) type = static_cast<UnitType>(t);
    if (type == UnitType::None) return Refuse(why, at + " names no unit class");
    const bool isHorse = type == UnitType::TavrinHorse;
    horse = horse || isHorse;
    hunter = hunter || type == UnitType::Hunter;
    // Levels may be absent altogether; when present, both 0 and the maximum are allowed.
    if (record.talentLevels) {
      if (record.talentLevels->size() > kMaxLevels) return Refuse(why, at + " has too many talent levels");
      for (int level : *record.talentLevels)
        if (level < 0 || level > kMaxTalentLevel) return Refuse(why, at + " has a talent level out of range");
    }
    if (record.enhanceSkillLevels) {
      if (record.enhanceSkillLevels->size() > kMaxLevels) return Refuse(why, at + " has too many skill levels");
      for (int level : *record.enhanceSkillLevels)
        if (level < 0 || level > kMaxEnhanceLevel) return Refuse(why, at + " has a skill level out of range");
    }
    if (record.unlockedCostumes.size() > kMaxCostumes) return Refuse(why, at + " has too many costumes");
    // The class decides the rule: a horse record takes 0 or 78 to 81, the others a cloth set.
    auto costumeOk = [isHorse](int value) { return isHorse ? IsHorseCostume(value) : IsClothSet(value); };
    if (!costumeOk(record.equipedCostume)) return Refuse(why, at + " wears an unknown costume");
    for (int costume : record.unlockedCostumes)
      if (!costumeOk(costume)) return Refuse(why, at + " owns an unknown costume");
  }
  // Asked only now because the two records may stand anywhere in the list.
  if (!horse) return Refuse(why, "no horse record");
  if (!hunter) return Refuse(why, "no hunter record");
  return true;
}
