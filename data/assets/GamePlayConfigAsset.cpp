/*
 * Loads the gameplay balance and answers skill-upgrade, hard-stage and offer queries. The skill
 * queries share one path: Find picks the unit class's table, then the skill's entry in it, and
 * each caller turns a null into its own neutral answer. The ally spell chance and the try-artifact
 * offers instead ask the remote configuration on every call, so their answers can change without
 * the asset changing.
 */
#include "data/assets/GamePlayConfigAsset.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {

void ReadUpgradeSkillItem(AssetReader& reader, UpgradeSkillItem& item) {
  reader.ReadList("items", item.items, ReadListBaseItem);
  reader.Read("limitEnhanceLevel", item.limitEnhanceLevel);
  reader.Read("canUpgradeSkill", item.canUpgradeSkill);
}

void ReadUpgradeSkill(AssetReader& reader, UpgradeSkill& skill) {
  reader.Read("unitType", skill.unitType);
  reader.ReadList("upgradeSkills", skill.upgradeSkills, ReadUpgradeSkillItem);
}

}  // namespace

std::vector<BaseItem> UpgradeSkillItem::GetUpgradeSkillCost(int skillLevel) const {
  // Must come first: the out-of-range branch calls back(), which is undefined on an empty vector.
  if (items.empty()) return {};
  // With five entries, levels 0 to 4 read their own cost, while level 5 and level -1 both get the
  // fifth.
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) >= items.size()) return items.back().items;
  return items[static_cast<size_t>(skillLevel)].items;
}

const UpgradeSkillItem* UpgradeSkill::GetUpgradeSkill(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= upgradeSkills.size()) return nullptr;
  return &upgradeSkills[static_cast<size_t>(index)];
}

void UpgradeSkill::SetData() {
  for (UpgradeSkillItem& skill : upgradeSkills) {
    // Clearing first keeps a repeated run at five entries instead of ten; limitEnhanceLevel and
    // canUpgradeSkill keep their values.
    skill.items.clear();
    for (int k = 0; k < 5; ++k) {
      ListBaseItem cost;
      cost.items.emplace_back(50 + 50 * k, ::ItemType::Exp);
      skill.items.push_back(std::move(cost));
    }
  }
}

void GamePlayConfigAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("upgradeSkills", upgradeSkills, ReadUpgradeSkill);
  reader.Read("allySpellChange", allySpellChange);
  reader.Read("hardStages", hardStages);
  reader.ReadList("tryFullArtifacts", tryFullArtifacts, ReadFullArtifactItem);
}

const UpgradeSkillItem* GamePlayConfigAsset::Find(::UnitType unitType, int skillIndex) const {
  for (const UpgradeSkill& table : upgradeSkills) {
    if (table.unitType != unitType) continue;
    if (const UpgradeSkillItem* item = table.GetUpgradeSkill(skillIndex)) return item;
    // Only the first table of a class counts: a bad skill index there ends in the error below,
    // even if a later table repeats the class.
    break;
  }
  Log::Error("[Data] No skill upgrade entry for unit type " + std::to_string(static_cast<int>(unitType)) + ", skill " +
             std::to_string(skillIndex));
  return nullptr;
}

std::vector<BaseItem> GamePlayConfigAsset::GetUpgradeSkillCost(::UnitType unitType, int skillIndex,
                                                               int levelIndex) const {
  const UpgradeSkillItem* item = Find(unitType, skillIndex);
  return item ? item->GetUpgradeSkillCost(levelIndex) : std::vector<BaseItem>{};
}

int GamePlayConfigAsset::GetUpgradeSkillLimitEnhanceLevel(::UnitType unitType, int skillIndex) const {
  const UpgradeSkillItem* item = Find(unitType, skillIndex);
  return item ? item->limitEnhanceLevel : 0;
}

bool GamePlayConfigAsset::CanUpgradeSkill(::UnitType unitType, int skillIndex) const {
  const UpgradeSkillItem* item = Find(unitType, skillIndex);
  return item && item->canUpgradeSkill;
}

bool GamePlayConfigAsset::IsHardStage(int stage) const {
  return std::find(hardStages.begin(), hardStages.end(), stage) != hardStages.end();
}

void GamePlayConfigAsset::SetData() {
  for (UpgradeSkill& table : upgradeSkills) table.SetData();
}

float GamePlayConfigAsset::AllySpellChange() const {
  return GameRemoteConfig::Instance().GetCampaignAllySpellChange(allySpellChange);
}

std::vector<FullArtifactItem> GamePlayConfigAsset::TryFullArtifacts() const {
  GameRemoteConfig& remote = GameRemoteConfig::Instance();
  if (!remote.IsSyncData()) return tryFullArtifacts;
  // Once synced, the authored offers are not used: an absent remote list becomes an empty one
  // instead of falling back.
  return remote.GetTryFullArtifact().value_or(std::vector<FullArtifactItem>{});
}
