/*
 * Spends a save's coins and experience without any screen. Spend first searches all unlocked
 * troops for one affordable skill step, buys it and searches again, because each purchase changes
 * both the balance and the next price. When no step is left it reads the talent caps from the unit
 * templates and raises one talent level at a time.
 */
#include "screens/character/AutoUpgrade.h"

#include <optional>
#include <string>

#include "abilities/kinds/Talent.h"
#include "battle/units/UnitType.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "screens/character/PanelCharView.h"

namespace {
constexpr int kSkills = 3;
constexpr int kFirstTroop = static_cast<int>(UnitType::Hunter);
constexpr int kLastTroop = static_cast<int>(UnitType::Cyclops);

// Adds up quantities whatever the item is; Spend uses the sum only to compare prices, not to
// charge.
int Coins(const std::vector<BaseItem>& cost) {
  int n = 0;
  for (const BaseItem& item : cost) n += item.Quantity();
  return n;
}
}  // namespace

// Reads the loaded template without spawning it, inactive children included. Levels count from 0,
// so a talent with 5 levels has cap 4. Without an engine or a template the list is empty, and
// Spend then passes over that unit.
std::vector<int> AutoUpgrade::TalentCaps(const char* templateName) {
  std::vector<int> caps;
  if (!engine::Engine::HasCurrent()) return caps;
  const engine::GameObject* prefab = engine::LoadPrefab(PathObjectConstants::GetUnit(templateName));
  if (!prefab) return caps;
  for (const Talent* t : prefab->GetComponentsInChildren<Talent>(true)) caps.push_back(t->LevelUpgradeableCount() - 1);
  return caps;
}

UpgradeSpending AutoUpgrade::Spend(PlayerRoammingData& save, const GamePlayConfigAsset& gamePlay) {
  UpgradeSpending spent;
  // Skills: the cheapest affordable step of any unlocked troop, again and again.
  for (;;) {
    UnitRoammingData* best = nullptr;
    int bestSkill = -1, bestPrice = 0;
    std::vector<BaseItem> bestCost;
    for (int u = kFirstTroop; u <= kLastTroop; ++u) {
      const auto type = static_cast<UnitType>(u);
      UnitRoammingData* record = save.IsUnitUnlocked(type) ? save.GetUnitData(type) : nullptr;
      if (!record) continue;
      for (int i = 0; i < kSkills; ++i) {
        if (!gamePlay.CanUpgradeSkill(type, i) ||
            record->GetEnhanceSkillLevel(i) >= gamePlay.GetUpgradeSkillLimitEnhanceLevel(type, i))
          continue;
        std::vector<BaseItem> cost = gamePlay.GetUpgradeSkillCost(type, i, record->GetSkillLevel(i));
        if (cost.empty() || !DataUtility::GetNotEnoughtItems(cost).empty()) continue;
        const int price = Coins(cost);
        // Only a strictly lower price wins, so on a tie the earlier troop and skill stay chosen.
        if (best && price >= bestPrice) continue;
        best = record;
        bestSkill = i;
        bestPrice = price;
        bestCost = std::move(cost);
      }
    }
    // Ends the skill phase: every step is at its limit, without a cost or too dear.
    if (!best) break;
    best->SetEnhanceSkillLevel(bestSkill, best->GetEnhanceSkillLevel(bestSkill) + 1);
    // The report takes the real drop in the balance, not the computed price.
    const int before = save.Money();
    DataUtility::AddSpentData(bestCost, "upgrade_skill", false);
    spent.coins += before - save.Money();
    ++spent.skillSteps;
  }
  // Talents: the lowest level below its cap, castle first, while the experience lasts.
  std::vector<std::vector<int>> caps(kLastTroop + 1);
  for (int u = 0; u <= kLastTroop; ++u) {
    const auto type = static_cast<UnitType>(u);
    // Unit 0 is read even when it is not marked unlocked. A unit left out keeps an empty list.
    if (save.IsUnitUnlocked(type) || u == 0) caps[static_cast<size_t>(u)] = TalentCaps(UnitTypeName(type).c_str());
  }
  while (save.Exp() >= PanelCharView::kTalentExpCost) {
    int* lowest = nullptr;
    for (int u = 0; u <= kLastTroop; ++u) {
      UnitRoammingData* record = caps[static_cast<size_t>(u)].empty() ? nullptr : save.GetUnitData(static_cast<UnitType>(u));
      if (!record) continue;
      const std::vector<int>& cap = caps[static_cast<size_t>(u)];
      if (!record->talentLevels) record->talentLevels.emplace();
      if (record->talentLevels->size() < cap.size()) record->talentLevels->resize(cap.size(), 0);
      for (size_t i = 0; i < cap.size(); ++i) {
        int& level = (*record->talentLevels)[i];
        // A tie keeps the first found: levels 1, 0, 0 become 1, 1, 0 and then 1, 1, 1. The pointer
        // stays valid because a later unit resizes only its own list.
        if (level < cap[i] && (!lowest || level < *lowest)) lowest = &level;
      }
    }
    if (!lowest) break;
    ++*lowest;
    save.SetExp(save.Exp() - PanelCharView::kTalentExpCost);
    spent.experience += PanelCharView::kTalentExpCost;
    ++spent.talentLevels;
  }
  return spent;
}
