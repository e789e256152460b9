#pragma once
// Gameplay balance: skill-upgrade costs per unit class, the campaign ally spell chance, the hard stages
// of the world map and the try-artifact offers. Resource "GamePlayData". The spell chance and the offers
// follow the remote configuration once it is ready.
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListBaseItem.h"
#include "services/remoteconfig/FullArtifactItem.h"

// The upgrade costs of one skill: entry k is the cost of raising the skill from level k.
class UpgradeSkillItem {
 public:
  // The cost at `skillLevel`; a level outside the entries uses the last entry; no entries: empty.
  std::vector<BaseItem> GetUpgradeSkillCost(int skillLevel) const;

  const std::vector<ListBaseItem>& Items() const { return items; }
  int LimitEnhanceLevel() const { return limitEnhanceLevel; }
  bool CanUpgradeSkill() const { return canUpgradeSkill; }

  std::vector<ListBaseItem> items;
  int limitEnhanceLevel = 0;
  bool canUpgradeSkill = false;
};

// The skill tables of one unit class, one per skill index.
class UpgradeSkill {
 public:
  // Null when the class has no entry at `index`.
  const UpgradeSkillItem* GetUpgradeSkill(int index) const;
  // Developer fill: every skill's costs become five Exp costs of 50, 100, 150, 200 and 250.
  void SetData();

  ::UnitType UnitType() const { return unitType; }

  ::UnitType unitType{};
  std::vector<UpgradeSkillItem> upgradeSkills;
};

class GamePlayConfigAsset : public ConfigAsset<GamePlayConfigAsset> {
 public:
  // A class or skill index without an entry gives an empty cost, limit 0 and false, each logged.
  std::vector<BaseItem> GetUpgradeSkillCost(::UnitType unitType, int skillIndex, int levelIndex) const;
  int GetUpgradeSkillLimitEnhanceLevel(::UnitType unitType, int skillIndex) const;
  bool CanUpgradeSkill(::UnitType unitType, int skillIndex) const;
  bool IsHardStage(int stage) const;
  void SetData();

  // The remote chance once the remote configuration is ready and has it, else the authored one.
  float AllySpellChange() const;
  // The remote offer list once the remote configuration is ready (none there means no offer), else the
  // authored list.
  std::vector<FullArtifactItem> TryFullArtifacts() const;

  std::vector<UpgradeSkill> upgradeSkills;
  float allySpellChange = 0.0f;
  std::vector<int> hardStages;
  std::vector<FullArtifactItem> tryFullArtifacts;

 private:
  friend class ConfigAsset<GamePlayConfigAsset>;
  void ReadFields(AssetReader& reader);
  const UpgradeSkillItem* Find(::UnitType unitType, int skillIndex) const;
};
