/*
 * Loads configuration assets from the fixture folder and pins what their lookups return at the
 * edges: levels past a table, missing entries, ids without a price, empty documents. Shared assets
 * come from the cache through Load, while a test that changes an asset in place parses its own
 * copy with FromJson. A miss is checked twice, by the default value returned and by the error line
 * captured in logs. Those lines add up within a test, so the place of a log check among the calls
 * is part of what it proves.
 */
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "core/ParseDataKeyConstants.h"
#include "core/PathObjectConstants.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/EventAsset.h"
#include "data/assets/EventQuestsAsset.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/MagicBookAsset.h"
#include "data/assets/StageScenarioAsset.h"

namespace {

using assettest::AssetFixture;

// Raw values: the tests rely on the GamePlayData fixture having skill entries 0 and 1 for unit 1,
// and none at skill 0 for unit 2.
constexpr auto kHunter = static_cast<UnitType>(1);
constexpr auto kSwordMan = static_cast<UnitType>(2);

// Reduces a cost list to its amounts in order, so one comparison covers both the number of items
// and each amount. Item types are dropped and need a check of their own.
std::vector<int> Quantities(const std::vector<BaseItem>& items) {
  std::vector<int> out;
  for (const BaseItem& i : items) out.push_back(i.Quantity());
  return out;
}

class AssetRules : public AssetFixture {};

TEST_F(AssetRules, SkillCostLevelsOutsideTheTableUseTheLastEntry) {
  auto* gameplay = Load<GamePlayConfigAsset>("GamePlayData");
  ASSERT_NE(gameplay, nullptr);
  struct Case {
    int level;
    std::vector<int> quantities;
  };
  // Level 4 gives the pair 250 and 10, and both 7 and -1 must give the same. A negative level
  // therefore does not clamp to the first entry, which costs 50.
  for (const Case& c : {Case{0, {50}}, Case{3, {200}}, Case{4, {250, 10}}, Case{7, {250, 10}}, Case{-1, {250, 10}}})
    EXPECT_EQ(Quantities(gameplay->GetUpgradeSkillCost(kHunter, 0, c.level)), c.quantities) << "level " << c.level;
  EXPECT_EQ(gameplay->GetUpgradeSkillLimitEnhanceLevel(kHunter, 0), 5);
  EXPECT_TRUE(gameplay->CanUpgradeSkill(kHunter, 0));
  // An entry with no costs: empty, but its own flags.
  EXPECT_TRUE(gameplay->GetUpgradeSkillCost(kHunter, 1, 0).empty());
  EXPECT_EQ(gameplay->GetUpgradeSkillLimitEnhanceLevel(kHunter, 1), 2);
  // Neither a level outside the table nor an entry without costs is an error; only an absent entry
  // is logged, as the next test shows.
  EXPECT_EQ(logs.Errors(), 0);
}

TEST_F(AssetRules, MissingSkillEntriesGiveEmptyCostAndFalseWithALog) {
  auto* gameplay = Load<GamePlayConfigAsset>("GamePlayData");
  ASSERT_NE(gameplay, nullptr);
  EXPECT_TRUE(gameplay->GetUpgradeSkillCost(kHunter, 2, 0).empty());
  EXPECT_FALSE(gameplay->CanUpgradeSkill(kHunter, 2));
  // A negative skill index is treated as a missing entry, unlike a negative level, which falls
  // back to the last cost.
  EXPECT_EQ(gameplay->GetUpgradeSkillLimitEnhanceLevel(kHunter, -1), 0);
  EXPECT_FALSE(gameplay->CanUpgradeSkill(kSwordMan, 0));
  // One line for each of the four lookups above: a repeated miss is logged again, not just the
  // first time.
  EXPECT_EQ(logs.Errors("[Data] No skill upgrade entry"), 4);
}

TEST_F(AssetRules, DeveloperFillGivesFiveExpCosts) {
  // Parsed separately because SetData rewrites the costs, which must not reach the cached asset.
  auto gameplay = GamePlayConfigAsset::FromJson(assettest::ReadFixture("GamePlayData.json"), "GamePlayData");
  ASSERT_NE(gameplay, nullptr);
  gameplay->SetData();
  // Skill 1 had no costs before the fill, so it shows that empty entries are filled too. The
  // checked amounts fit 50 * (level + 1): level 1 gives 100, and level 9 falls back to the fifth
  // entry, level 4, with 250.
  for (int skill : {0, 1}) {
    EXPECT_EQ(Quantities(gameplay->GetUpgradeSkillCost(kHunter, skill, 9)), (std::vector<int>{250}));
    EXPECT_EQ(gameplay->GetUpgradeSkillCost(kHunter, skill, 1).at(0).ItemType(), ItemType::Exp);
    EXPECT_EQ(Quantities(gameplay->GetUpgradeSkillCost(kHunter, skill, 1)), (std::vector<int>{100}));
  }
  EXPECT_EQ(gameplay->GetUpgradeSkillLimitEnhanceLevel(kHunter, 1), 2) << "limits are kept";
}

TEST_F(AssetRules, HardStages) {
  auto* gameplay = Load<GamePlayConfigAsset>("GamePlayData");
  ASSERT_NE(gameplay, nullptr);
  EXPECT_TRUE(gameplay->IsHardStage(10));
  EXPECT_FALSE(gameplay->IsHardStage(7));
  // Stage 10 is hard only because the loaded data says so; an asset without data has no hard
  // stages.
  EXPECT_FALSE(GamePlayConfigAsset().IsHardStage(10));
}

TEST_F(AssetRules, BotSetSharesOfSpawnRates) {
  struct Case {
    std::vector<float> rates;
    std::vector<float> shares;
  };
  // A share is the rate divided by the sum of the rates: 2 and 6 sum to 8 and give 0.25 and 0.75.
  // A sum of zero cannot be divided by, so four zero rates get an equal 1/4 each, and an empty set
  // stays empty.
  const std::vector<Case> cases = {
      {{0.5f, 0.3f, 0.2f}, {0.5f, 0.3f, 0.2f}},
      {{1.0f, 1.0f}, {0.5f, 0.5f}},
      {{2.0f, 6.0f}, {0.25f, 0.75f}},
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    StageScenarioAsset stage;
    for (float r : c.rates) stage.botTroopSet.push_back(BotTroopSet{.spawnRate = r});
    const auto clones = stage.CloneBotTroopSet();
    // Must stop the test on a mismatch, since the loop below indexes the shares and rates by clone
    // position.
    ASSERT_EQ(clones.size(), c.shares.size());
    for (size_t i = 0; i < clones.size(); ++i) {
      EXPECT_FLOAT_EQ(clones[i].SpawnPercent(), c.shares[i]);
      // The clone keeps its raw rate beside the share, so 6 stays 6 although its share is 0.75.
      EXPECT_FLOAT_EQ(clones[i].spawnRate, c.rates[i]);
      EXPECT_FLOAT_EQ(stage.botTroopSet[i].SpawnPercent(), 0.0f) << "the asset's own sets are not changed";
    }
  }
}

TEST_F(AssetRules, NewStageAssetDefaults) {
  // No document is read here, so these values come from the type itself. Changing one also changes
  // each stage file that leaves the key out.
  StageScenarioAsset stage;
  EXPECT_FLOAT_EQ(stage.castleHitPoint, 1000.0f);
  EXPECT_EQ(stage.goldBonus, 1000);
  EXPECT_EQ(stage.expBonus, 50);
  EXPECT_EQ(stage.limitNumberTroop, 50);
  EXPECT_FLOAT_EQ(stage.spawnFrequencyMinTime, 1.0f);
  EXPECT_FLOAT_EQ(stage.powerDiffThresholdToAtk, 0.8f);
  EXPECT_EQ(stage.numberDefenseAllyPerUnit, 3);
  EXPECT_FLOAT_EQ(stage.tourV2SpawnFrequencyDefault.y, 4.0f);
  // An empty document gives the same defaults.
  auto parsed = StageScenarioAsset::FromJson(nlohmann::json::object(), "Empty");
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->goldBonus, 1000);
  EXPECT_FLOAT_EQ(parsed->attackFrequencyMaxTime, 10.0f);
}

TEST_F(AssetRules, ChristmasChanceDayQuestsAndRenumbering) {
  auto* christmas = Load<EventAsset>("EventData");
  ASSERT_NE(christmas, nullptr);
  EXPECT_FLOAT_EQ(christmas->ChrismasRewardDropPercent(), 0.25f);

  // A separate copy again, because SetIncreaseId renumbers the list in place.
  auto quests = EventQuestsAsset::FromJson(assettest::ReadFixture("EventQuestsData.json"), "EventQuestsData");
  ASSERT_NE(quests, nullptr);
  ASSERT_NE(quests->GetDayQuests("day_b"), nullptr);
  EXPECT_EQ(quests->GetDayQuests("day_b")->id, 3);
  EXPECT_EQ(quests->GetDayQuests("day_z"), nullptr);
  // Replaces the stored ids with list positions counted from 0, so the check of the id of day_b
  // has to come before it.
  quests->SetIncreaseId();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(quests->DayQuestsData()[static_cast<size_t>(i)].id, i);
}

TEST_F(AssetRules, StatLookups) {
  auto* gods = Load<GodEquipmentAsset>("GodEquipmentData");
  auto* books = Load<MagicBookAsset>("MagicBookData");
  ASSERT_NE(gods, nullptr);
  ASSERT_NE(books, nullptr);
  const GodEquipmentItemByType demeter = gods->GetItem(static_cast<TroopClothSets>(1));
  // The second argument asks for an error line when the stat is missing, the third for a percent
  // as a fraction: a stored 20 comes back as 0.2 with it and as 20 without. DAMAGE is not a
  // percent, so it stays 15 even when a fraction is asked for.
  EXPECT_FLOAT_EQ(demeter.GetStat(ParseDataKeyConstants::REDUCE_SPAWN_TIME_PERCENT, true, true), 0.2f);
  EXPECT_FLOAT_EQ(demeter.GetStat(ParseDataKeyConstants::REDUCE_SPAWN_TIME_PERCENT, true, false), 20.0f);
  EXPECT_FLOAT_EQ(demeter.GetStat(ParseDataKeyConstants::DAMAGE, true, true), 15.0f) << "not a percent";
  EXPECT_EQ(logs.Errors(), 0);
  // The silent lookup runs before the logging one; in the other order the zero error count could
  // not show that it stayed silent.
  EXPECT_FLOAT_EQ(demeter.GetStat("speed_percent", false, true), 0.0f);
  EXPECT_EQ(logs.Errors(), 0) << "no warning asked";
  EXPECT_FLOAT_EQ(demeter.GetStat("speed_percent", true, true), 0.0f);
  EXPECT_EQ(logs.Errors("[StatValue] Item null or empty: speed_percent"), 1);

  const MagicBookItem hephaestus = books->GetItem(7);
  EXPECT_FLOAT_EQ(hephaestus.GetStat(ParseDataKeyConstants::NumberBowman), 2.0f);
  EXPECT_FLOAT_EQ(hephaestus.GetStat(ParseDataKeyConstants::NumberCyclops), 0.0f);
  EXPECT_EQ(logs.Errors("[MagicBook] Item null or empty: number_cyclops"), 1);

  GamePlayMagicBookItem plain;
  // Even with its last field true the stat comes back as 40, not 0.4: this GetStat takes only a
  // name and does no conversion.
  plain.stats.push_back(StatValue{"damage_percent", 40.0f, true});
  EXPECT_FLOAT_EQ(plain.GetStat("damage_percent"), 40.0f) << "raw value, never divided";
  EXPECT_FLOAT_EQ(plain.GetStat("time"), 0.0f);
  EXPECT_EQ(logs.Errors("[MagicBook] Item null or empty: time"), 1);
}

TEST_F(AssetRules, MissingSetOrBookIsAnEmptyDefinition) {
  auto* gods = Load<GodEquipmentAsset>("GodEquipmentData");
  auto* books = Load<MagicBookAsset>("MagicBookData");
  ASSERT_NE(gods, nullptr);
  ASSERT_NE(books, nullptr);
  // An unknown key yields an item that can be read at once, with zero price and no stats. There is
  // no null to test for, so a caller has to notice the emptiness from the fields.
  const GodEquipmentItemByType missing = gods->GetItem(static_cast<TroopClothSets>(1001));
  EXPECT_EQ(missing.price, 0);
  EXPECT_TRUE(missing.description.empty());
  EXPECT_TRUE(missing.stats.empty());
  EXPECT_FALSE(missing.canSpend || missing.canPurchase || missing.canSummon);
  const MagicBookItem none = books->GetItem(22);
  EXPECT_EQ(none.price, 0);
  EXPECT_FLOAT_EQ(none.cooldown, 0.0f);
  EXPECT_TRUE(none.name.empty());
}

TEST_F(AssetRules, HorsePricesByArtifactId) {
  auto* gods = Load<GodEquipmentAsset>("GodEquipmentData");
  ASSERT_NE(gods, nullptr);
  EXPECT_EQ(gods->GetHorsePrice(78), 0);
  EXPECT_EQ(gods->GetHorsePrice(80), 2000);
  EXPECT_EQ(gods->GetHorsePrice(81), 3000);
  // The two ends differ: an id below the table takes the first entry without an error, while 82,
  // one past the last priced id, gives 0 and logs. A 0 can thus be a real price, as for 78, or a
  // miss.
  EXPECT_EQ(gods->GetHorsePrice(12), 0) << "a lower id uses the first entry";
  EXPECT_EQ(logs.Errors(), 0);
  EXPECT_EQ(gods->GetHorsePrice(82), 0);
  EXPECT_EQ(logs.Errors("[Data] No horse price for artifact 82"), 1);
}

TEST_F(AssetRules, CarriableBooks) {
  const auto& story = MagicBookHelper::StoryCarriable();
  const auto& tournament = MagicBookHelper::TournamentCarriable();
  // Only the ends of the lists are pinned: story books run from 0 to 8, and the tournament list
  // stops at 4.
  EXPECT_EQ(static_cast<int>(story.front()), 0);
  EXPECT_EQ(static_cast<int>(story.back()), 8);
  EXPECT_EQ(static_cast<int>(tournament.back()), 4);
}

TEST_F(AssetRules, ChestValueEstimate) {
  auto* chest = Load<ChestConfigAsset>("ChestConfiguration");
  ASSERT_NE(chest, nullptr);
  // Coins are valued by amount, 100 * 0.01 = 1, while the artifact below is worth a flat 5
  // although its quantity is 3.
  EXPECT_FLOAT_EQ(chest->GetPoint(BaseItem(0, 100, ItemType::Coin)), 1.0f);
  EXPECT_FLOAT_EQ(chest->GetPoint(BaseItem(12, 3, ItemType::Artifact)), 5.0f) << "an artifact counts once";
  EXPECT_FLOAT_EQ(chest->GetPoint(BaseItem(0, 1, ItemType::Crystal)), 0.0f);
  EXPECT_EQ(logs.Errors("Item null: Crystal"), 1) << logs.AllErrors();
  // Tournament table: 1000 draws of 500 coins at 0.01 each, per 1000.
  EXPECT_FLOAT_EQ(chest->TestPointTournament(), 5.0f);
  // The estimate also goes to the error log, as the figure and ten times the figure.
  EXPECT_EQ(logs.Errors("5 X10: 50"), 1) << logs.AllErrors();
}

TEST_F(AssetRules, TableExportReadsBackAsTheSameTable) {
  auto* chest = Load<ChestConfigAsset>("ChestConfiguration");
  ASSERT_NE(chest, nullptr);
  // Comparing parsed JSON ignores spacing and key order, but not array order or values. The
  // original is read straight from the file, so a field lost between loading and exporting would
  // show up as a difference.
  const nlohmann::json exported = nlohmann::json::parse(chest->LogRandomTreasureRemote());
  const nlohmann::json original = assettest::ReadFixture("ChestConfiguration.json").at("randomTreasureChests");
  EXPECT_EQ(exported, original);
  EXPECT_EQ(nlohmann::json::parse(chest->LogRandomPandoraRemote()),
            assettest::ReadFixture("ChestConfiguration.json").at("randomPandoraChests"));
}

}  // namespace
