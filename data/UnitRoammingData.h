#pragma once
// One player unit class (the horse castle or a troop class) in the save: unlocked or not, talent and
// skill levels, the costumes it owns and wears, and from these the template the battle spawns. Line-ups
// (bot troops, tournament opponents) use the same record with a few members that are never saved.
// Costumes are TroopClothSets values for troops and horse artifact ids (78..81) for the horse.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "data/PriorityUnitType.h"

class UnitRoammingData {
 public:
  UnitRoammingData() = default;

  // The worn costume: the trial set while one is lent, else the saved one. Writing stores the saved one.
  int EquipedCostume() const;
  void SetEquipedCostume(int value);
  TroopClothSets EquipedCostumeType() const { return static_cast<TroopClothSets>(EquipedCostume()); }
  // Wears an artifact: a horse costume by its artifact id, any other piece by its set.
  void SetEquipedCostume(ArtifactType artifact);

  TroopClothSets TroopClothTrial() const { return troopClothTrial; }
  void SetTroopClothTrial(TroopClothSets set);

  // The template for the worn costume ("China_Hunter"), cached until a costume changes.
  const std::string& PrefabName();
  void SetPrefabName(std::string_view name);
  // The template name read as a troop name; none when it names no troop.
  std::optional<AllTroopName> TroopNameType() { return AllTroopNames::Parse(PrefabName()); }
  std::string GetPrefabName(TroopClothSets set) const { return GetPrefabName(prefabName, set); }
  // Sets with templates of their own prefix the base name; the others wear the base template.
  static std::string GetPrefabName(std::string_view name, TroopClothSets set);
  // The horse's template for a worn horse costume: "_iron", "_silver", "_bronze" for 79..81.
  std::string GetPrefabNameHourse(int hourseCloth) const;

  // The class named by the template name (cached until RefreshData); None when it names none.
  UnitType GetUnitType();

  // Adds a costume; false when it was owned already. Unless ignoreEvent, reports the unlock to
  // analytics and posts UnlockArtifact with the costume's artifact for this class.
  bool GotCloth(TroopClothSets set, std::string_view source, bool ignoreEvent);
  // The same by artifact: a horse costume is owned as its artifact id, any other piece as its set.
  bool GotCloth(ArtifactType artifact, std::string_view source, bool ignoreEvent);
  // None counts as owned.
  bool IsUnclockedCloth(TroopClothSets set) const;
  bool IsEquipedCloth(TroopClothSets set) const;

  // Copies each candidate level into the same talent slot, for the slots both have.
  void TryAssignTalentLvls(const std::vector<int>& candidate);

  // Both grow the list with zeros to reach the index; a negative index is logged and gives 0.
  int GetEnhanceSkillLevel(int index);
  void SetEnhanceSkillLevel(int index, int level);
  int GetSkillLevel(int index) { return GetEnhanceSkillLevel(index) / 10; }
  bool IsSkillMaxLevel(int index);
  int GetNumberSkillLevelReached(int requireLevel) const;

  // A full copy, runtime members included.
  UnitRoammingData DeepCopy() const { return *this; }
  // Marks both caches stale.
  void RefreshData();

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("prefabName", self.prefabName);
    v("talentLevels", self.talentLevels);
    v("equipedCostume", self.equipedCostume);
    v("unlockedCostumes", self.unlockedCostumes);
    v("isUnlocked", self.isUnlocked);
    v("00", self.enhanceSkillLevels);
  }

  // Saved.
  std::string prefabName;                        // base template name ("Hunter")
  std::optional<std::vector<int>> talentLevels;  // one level per talent of the template
  int equipedCostume = 0;
  std::vector<int> unlockedCostumes;
  bool isUnlocked = false;
  std::optional<std::vector<int>> enhanceSkillLevels;  // by skill index; skill level = enhance level / 10

  // Not in the file.
  float mutationTalentRate = 0.0f;  // bot line-ups: chance of random talent levels
  float mutationSpellRate = 0.0f;   // bot line-ups: chance that the spell is cast for sure
  bool ApplySkinArtifact = true;    // the class wears its costume's skin in battle
  ::PriorityUnitType PriorityUnitType = ::PriorityUnitType::Default;
  TroopClothSets troopClothTrial = TroopClothSets::None;  // lent for one battle by the try-artifact offer

 private:
  bool isReloadedPrefabName = false;  // prefabNameCache is current
  std::string prefabNameCache;
  bool isReloadUnitTypeCache = false;  // unitTypeCache is current
  UnitType unitTypeCache = UnitType::None;
};
