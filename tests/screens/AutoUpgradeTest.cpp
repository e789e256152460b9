// The automatic player's shopping between battles: skill steps for coins at the view's prices, cheapest
// first, only for unlocked troops and never past a skill's limit; talents for experience, lowest first,
// never past a talent's cap.
#include <climits>
#include <vector>

#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "screens/character/AutoUpgrade.h"
#include "screens/character/PanelCharView.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

constexpr UnitType kTroops[] = {UnitType::Hunter, UnitType::SwordMan, UnitType::Bowman,
                                UnitType::Hoplite, UnitType::Priest,   UnitType::Cyclops};

class AutoUpgradeTest : public ScreensFixture {
 protected:
  const GamePlayConfigAsset& GamePlay() {
    return *BaseData::Instance().GetDataFromResources<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData(), true);
  }
  // The cheapest step still open to an unlocked troop (INT_MAX: none).
  int CheapestStep() {
    int cheapest = INT_MAX;
    for (UnitType type : kTroops) {
      UnitRoammingData* r = Record().IsUnitUnlocked(type) ? Record().GetUnitData(type) : nullptr;
      for (int i = 0; r && i < 3; ++i) {
        if (r->GetEnhanceSkillLevel(i) >= GamePlay().GetUpgradeSkillLimitEnhanceLevel(type, i)) continue;
        int price = 0;
        for (const BaseItem& item : GamePlay().GetUpgradeSkillCost(type, i, r->GetSkillLevel(i))) price += item.Quantity();
        cheapest = std::min(cheapest, price);
      }
    }
    return cheapest;
  }
  int Steps(UnitType type) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += Record().GetUnitData(type)->GetEnhanceSkillLevel(i);
    return n;
  }
};

TEST_F(AutoUpgradeTest, CoinsBuyTheCheapestStepsOfUnlockedTroopsUntilNoneIsAffordable) {
  Record().SetMoney(3000);
  Record().SetExp(0);
  const UpgradeSpending spent = AutoUpgrade::Spend(Record(), GamePlay());
  EXPECT_GT(spent.skillSteps, 10);
  EXPECT_EQ(spent.coins, 3000 - Record().Money());
  EXPECT_LT(Record().Money(), CheapestStep()) << "an affordable step was left";
  // A new player has the hunter and the swordman: the others stay as they were.
  EXPECT_GT(Steps(UnitType::Hunter) + Steps(UnitType::SwordMan), 0);
  for (UnitType locked : {UnitType::Bowman, UnitType::Hoplite, UnitType::Priest, UnitType::Cyclops})
    EXPECT_EQ(Steps(locked), 0) << UnitTypeName(locked);
  EXPECT_EQ(spent.talentLevels, 0);

  // With coins to spare every skill ends at its limit or at a step asking for what the save lacks (the
  // last level also costs gems), and nothing more is charged.
  Record().SetMoney(10'000'000);
  AutoUpgrade::Spend(Record(), GamePlay());
  for (UnitType type : {UnitType::Hunter, UnitType::SwordMan})
    for (int i = 0; i < 3; ++i) {
      UnitRoammingData* r = Record().GetUnitData(type);
      const bool atLimit = r->GetEnhanceSkillLevel(i) >= GamePlay().GetUpgradeSkillLimitEnhanceLevel(type, i);
      EXPECT_TRUE(atLimit ||
                  !DataUtility::GetNotEnoughtItems(GamePlay().GetUpgradeSkillCost(type, i, r->GetSkillLevel(i))).empty())
          << UnitTypeName(type) << " skill " << i << " at " << r->GetEnhanceSkillLevel(i);
      EXPECT_GT(r->GetEnhanceSkillLevel(i), 10);
    }
  const int left = Record().Money();
  EXPECT_EQ(AutoUpgrade::Spend(Record(), GamePlay()).skillSteps, 0);
  EXPECT_EQ(Record().Money(), left);
}

TEST_F(AutoUpgradeTest, ExperienceRaisesTheLowestTalentsAtTheViewsPriceUpToTheirCaps) {
  Record().SetMoney(0);
  Record().SetExp(3 * PanelCharView::kTalentExpCost + 50);
  UpgradeSpending spent = AutoUpgrade::Spend(Record(), GamePlay());
  EXPECT_EQ(spent.talentLevels, 3);
  EXPECT_EQ(Record().Exp(), 50);
  // Three different talents at level 1, none at 2.
  int ones = 0;
  for (UnitType type : {UnitType::TavrinHorse, UnitType::Hunter, UnitType::SwordMan})
    for (int level : Record().GetUnitData(type)->talentLevels.value_or(std::vector<int>{})) {
      EXPECT_LE(level, 1);
      ones += level == 1;
    }
  EXPECT_EQ(ones, 3);

  Record().SetExp(1'000'000);
  spent = AutoUpgrade::Spend(Record(), GamePlay());
  EXPECT_GT(Record().Exp(), 0) << "experience left once every talent is capped";
  for (UnitType type : {UnitType::TavrinHorse, UnitType::Hunter, UnitType::SwordMan}) {
    const std::vector<int> caps = AutoUpgrade::TalentCaps(UnitTypeName(type).c_str());
    ASSERT_FALSE(caps.empty()) << UnitTypeName(type);
    EXPECT_EQ(Record().GetUnitData(type)->talentLevels.value_or(std::vector<int>{}), caps) << UnitTypeName(type);
  }
  for (UnitType locked : {UnitType::Bowman, UnitType::Cyclops})
    for (int level : Record().GetUnitData(locked)->talentLevels.value_or(std::vector<int>{})) EXPECT_EQ(level, 0);
}

}  // namespace
}  // namespace screenstest
