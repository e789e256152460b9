/*
 * Checks that the game's config assets load with the values held in their fixture files and that
 * damaged ones are refused with an exact message. The loading tests go through Load with a
 * resource path and compare members with numbers from the fixtures, so a fixture and its
 * expectations must change together. The last test skips the resource layer: it reads a fixture as
 * JSON, breaks one member and passes the document to the asset's FromJson through Accepts. In both
 * ways a refused asset is a null pointer plus one logged error that names the faulty member.
 */
#include <functional>
#include <map>
#include <string>

#include "AssetTestSupport.h"
#include "core/PathObjectConstants.h"
#include "data/assets/BattleEventAsset.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/EventAsset.h"
#include "data/assets/EventQuestsAsset.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/HellModeAsset.h"
#include "data/assets/MagicBookAsset.h"
#include "data/assets/OlympusAsset.h"
#include "data/assets/PiggyAdsAsset.h"
#include "data/assets/RewardConfigAsset.h"
#include "data/assets/StageScenarioAsset.h"

namespace {

using assettest::AssetFixture;

// Scoped enums do not convert to int by themselves. This lets the tests compare them with the raw
// numbers written in the fixtures.
int Int(auto e) { return static_cast<int>(e); }

class AssetLoad : public AssetFixture {};

TEST_F(AssetLoad, ChestTablesAndOffersLoadUnderTheirDigitKeys) {
  ChestConfigAsset* chest = Load<ChestConfigAsset>(PathObjectConstants::GetChestConfiguration());
  // Stops the test before the pointer is used, and prints the logged rejection so that a broken
  // fixture explains itself.
  ASSERT_NE(chest, nullptr) << logs.AllErrors();
  EXPECT_EQ(chest->Name(), "ChestConfiguration");
  const auto& groups = chest->TreasureChests().Items();
  // Sizes are asserted before indexing, because operator[] on a vector does not check its range.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Point(), 4);
  ASSERT_EQ(groups[0].Items().size(), 2u);
  // One entry is checked member by member, so two digit keys swapped in the parser would show up
  // as a wrong quantity, type, weight or rarity.
  const RandomItem& exp = groups[0].Items()[1];
  EXPECT_EQ(exp.Quantity(), 50);
  EXPECT_EQ(exp.ItemType(), ItemType::Exp);
  EXPECT_EQ(exp.Point(), 1);
  EXPECT_EQ(exp.RareType(), ChestRareType::Rare1);
  EXPECT_EQ(groups[1].Items()[0].RareType(), ChestRareType::Rare3);
  EXPECT_EQ(chest->PandoraOnePrice().ItemType(), ItemType::Crystal);
  EXPECT_EQ(chest->PandoraOnePrice().Quantity(), 30);
  EXPECT_EQ(chest->PandoraOneReward().ItemType(), ItemType::PandoraChest);
  EXPECT_TRUE(chest->chrismasTreasureChests.Items().empty());
  EXPECT_EQ(chest->AmountTournamentChestOneBuy(), 5);
  EXPECT_EQ(chest->PriceTournamentChest(), 100);
  ASSERT_EQ(chest->testPoint.size(), 3u);
  EXPECT_FLOAT_EQ(chest->testPoint[2].Point, 5.0f);

  // The draw is random, so only its length is checked. It returns as many rewards as were asked
  // for, although the table has just two groups.
  EXPECT_EQ(chest->GetRandomTreasureRewards(3).size(), 3u);
  // A value can be checked here only as long as every reward this draw can give has a quantity of
  // 500; a fixture change that adds another quantity would make the test depend on chance.
  EXPECT_EQ(chest->GetRandomTournamentReward(1).at(0).Quantity(), 500);
  // Drawing from a table without entries gives an empty list and not three blank rewards.
  EXPECT_TRUE(chest->GetRandomChrismasRewards(3).empty());
  // The same path gives the same cached object.
  EXPECT_EQ(Load<ChestConfigAsset>("ChestConfiguration"), chest);
}

TEST_F(AssetLoad, GamePlayAndEquipmentAndBooksLoad) {
  auto* gameplay = Load<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData());
  ASSERT_NE(gameplay, nullptr) << logs.AllErrors();
  ASSERT_EQ(gameplay->upgradeSkills.size(), 1u);
  EXPECT_EQ(Int(gameplay->upgradeSkills[0].UnitType()), 1);
  ASSERT_EQ(gameplay->upgradeSkills[0].upgradeSkills.size(), 2u);
  EXPECT_EQ(gameplay->upgradeSkills[0].upgradeSkills[0].Items().size(), 5u);
  // EXPECT_FLOAT_EQ allows a few units in the last place, which is needed where a decimal from the
  // file has no exact float form.
  EXPECT_FLOAT_EQ(gameplay->allySpellChange, 0.25f);
  EXPECT_EQ(gameplay->hardStages, (std::vector<int>{5, 10}));
  ASSERT_EQ(gameplay->tryFullArtifacts.size(), 1u);
  EXPECT_EQ(gameplay->tryFullArtifacts[0].maxStage, 9);
  EXPECT_EQ(Int(gameplay->tryFullArtifacts[0].troopClothType), 4);
  EXPECT_EQ(gameplay->tryFullArtifacts[0].limitShowInSession, 2);

  auto* gods = Load<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData());
  ASSERT_NE(gods, nullptr) << logs.AllErrors();
  ASSERT_EQ(gods->equipmentSets.size(), 2u);
  EXPECT_EQ(gods->equipmentSets[0].vfxEquips, "Effects/VfxDemeter");
  EXPECT_EQ(gods->equipmentSets[1].price, 8000);
  EXPECT_TRUE(gods->equipmentSets[1].canSummon);
  EXPECT_EQ(gods->HorsePrice().size(), 4u);
  EXPECT_FLOAT_EQ(gods->HorseArtifactStatsBonus()[3], 0.3f);

  auto* books = Load<MagicBookAsset>(PathObjectConstants::GetMagicBookData());
  ASSERT_NE(books, nullptr) << logs.AllErrors();
  ASSERT_EQ(books->bookItems.size(), 2u);
  EXPECT_EQ(Int(books->bookItems[1].MagicBookType), 7);
  EXPECT_FLOAT_EQ(books->bookItems[1].Cooldown(), 60.0f);
  EXPECT_FLOAT_EQ(books->bookItems[1].FirstCooldown(), 10.0f);
  EXPECT_EQ(books->bookItems[0].icon, "Icons/magic_book/item_magic_0");
}

TEST_F(AssetLoad, StageScenarioLoadsByPathKeepsDefaultsForOmittedMembers) {
  // The path is built from the difficulty and the number: NORMAL and 7 lead to
  // StageScenario_07_normal, with the stage padded to two digits.
  const std::string path = PathObjectConstants::GetCampaignStage(DifficultyType::NORMAL, 7);
  auto* stage = Load<StageScenarioAsset>(path);
  ASSERT_NE(stage, nullptr) << logs.AllErrors();
  EXPECT_EQ(stage->Name(), "StageScenario_07_normal");
  EXPECT_EQ(Int(stage->playerDefaultGuardian), 1);
  EXPECT_EQ(stage->playerDefaultTroops.size(), 3u);
  EXPECT_EQ(stage->castleTemplate, "UnitsPrefabs/CastleBot");
  EXPECT_FLOAT_EQ(stage->castleHitPoint, 2500.0f);
  // The minimum comes from the file and the maximum from the asset's default, so one member of a
  // pair can be left out without resetting the other.
  EXPECT_FLOAT_EQ(stage->attackFrequencyMinTime, 6.0f);
  EXPECT_FLOAT_EQ(stage->attackFrequencyMaxTime, 10.0f) << "omitted: default";
  EXPECT_FLOAT_EQ(stage->powerDiffThresholdToDef, 0.2f);
  // Stored in the file as a two-element list, [x, y]; a list of any other length is not a valid
  // value for this member.
  EXPECT_FLOAT_EQ(stage->tourV2SpawnFrequencyDefault.x, 2.0f);
  EXPECT_FLOAT_EQ(stage->tourV2SpawnFrequencyDefault.y, 5.0f);
  ASSERT_EQ(stage->botTroopSet.size(), 3u);
  EXPECT_EQ(Int(stage->botTroopSet[0].artifact), 4);
  EXPECT_TRUE(stage->botTroopSet[0].applySkinArtifact);
  EXPECT_EQ(Int(stage->botTroopSet[0].priorityDetectEnemy), 2);
  EXPECT_FALSE(stage->botTroopSet[1].applySkinArtifact);
  ASSERT_EQ(stage->waveScenarios.size(), 1u);
  EXPECT_EQ(stage->waveScenarios[0].troops.size(), 3u);
  EXPECT_EQ(stage->unlockTroops, (std::vector<DefaultLockedTroops>{DefaultLockedTroops::Bowman}));
  EXPECT_EQ(stage->goldBonus, 1200);
  EXPECT_EQ(stage->environmentStyle, EnvironmentStyle::Style2);
  ASSERT_EQ(stage->bosses.size(), 1u);
  // Statistics are looked up by name, and at() throws for a missing one, so a renamed statistic
  // fails the test instead of reading as 0.
  EXPECT_EQ(stage->bosses[0].battleStats.at("hitPoint"), 5000.0);
  EXPECT_EQ(stage->bosses[0].battleStats.at("damageBlock"), 0.0) << "omitted statistics are 0";
  // The map has its full set of ten entries even when the file gives fewer, so code that reads it
  // finds a key for each statistic.
  EXPECT_EQ(stage->bosses[0].battleStats.size(), 10u);
  EXPECT_EQ(stage->bosses[0].autoSpeelChance, 30);
  EXPECT_TRUE(stage->battleBosses.empty());
  EXPECT_EQ(stage->limitNumberTroop, 50);
  EXPECT_EQ(stage->limitTimeBattleSeconds, 300);
  EXPECT_FLOAT_EQ(stage->StageBalanceBonusStats(), 0.1f);
}

TEST_F(AssetLoad, OlympusAndHellLoad) {
  auto* olympus = Load<OlympusAsset>(PathObjectConstants::GetOlympushData());
  ASSERT_NE(olympus, nullptr) << logs.AllErrors();
  ASSERT_EQ(olympus->stages.size(), 1u);
  const OlympusStage& s = olympus->stages[0];
  EXPECT_EQ(s.leader, "UnitsPrefabs/Zeus");
  EXPECT_FLOAT_EQ(s.leaderSpawnDelayRange.y, 20.0f);
  EXPECT_EQ(s.coinPerDay, 400);
  EXPECT_EQ(s.waveScenarios.at(0).troops.size(), 2u);
  EXPECT_FLOAT_EQ(olympus->attackDamageScale, 2.5f);
  // This default sits between two scales read from the file, so a parser that stored one scale in
  // its neighbour's place would be noticed.
  EXPECT_FLOAT_EQ(olympus->attackTimeScale, 1.25f) << "omitted: default";
  EXPECT_FLOAT_EQ(olympus->speedScale, 0.45f);
  EXPECT_FLOAT_EQ(olympus->speedMin, 1.2f);

  auto* hell = Load<HellModeAsset>("HellModeSetting");
  ASSERT_NE(hell, nullptr) << logs.AllErrors();
  EXPECT_EQ(hell->playertFoods, 500) << "omitted: default";
  ASSERT_EQ(hell->nights.size(), 2u);
  EXPECT_EQ(hell->nights[1].waves.size(), 2u);
  EXPECT_FLOAT_EQ(hell->maxHealthMultiplier, 12.0f);
  // A night without waves still loads, so code that runs this night has to cope with an empty
  // list.
  EXPECT_TRUE(hell->nightmareNight.waves.empty());
  ASSERT_EQ(hell->nightRewards.size(), 1u);
  EXPECT_EQ(hell->nightRewards[0].InterstitialAdsRate, 40);
  EXPECT_EQ(hell->nightRewards[0].items.Point(), 35);
  // The random reward comes back as something to dereference, so callers must consider the case
  // where there is nothing to draw. The fixed value holds only while each reward that can be drawn
  // has a quantity of 200.
  EXPECT_EQ(hell->nightRewards[0].items.RandomReward()->Quantity(), 200);
}

TEST_F(AssetLoad, LiveFeatureAssetsLoad) {
  auto* pass = Load<BattleEventAsset>(PathObjectConstants::GetBattleEventData());
  ASSERT_NE(pass, nullptr) << logs.AllErrors();
  EXPECT_EQ(pass->MaxWinStagePoint(), 30);
  EXPECT_EQ(pass->QuantityCostCoin(), 1000);
  EXPECT_EQ(pass->UseMagicBookPoint(), 0) << "omitted: 0";
  ASSERT_EQ(pass->ListTier().size(), 2u);
  EXPECT_EQ(pass->ListTier()[0].ItemPremiun().ItemType(), ItemType::MagicBook);
  EXPECT_EQ(pass->ListTier()[1].PointNextTier(), 20);
  EXPECT_EQ(pass->ListArtifactPack1().size(), 2u);
  EXPECT_TRUE(pass->ListArtifactPack2().empty());
  EXPECT_EQ(pass->ProductActivePrimium(), "battle_pass_premium");
  EXPECT_EQ(pass->ListTierPack().at(0).ProructID(), "tier_pack_1");

  auto* quests = Load<EventQuestsAsset>(PathObjectConstants::GetEventQuestsData());
  ASSERT_NE(quests, nullptr) << logs.AllErrors();
  ASSERT_EQ(quests->DayQuestsData().size(), 3u);
  EXPECT_EQ(quests->DayQuestsData()[0].m_productID.size(), 4u);
  // A quest's contents are read by key here and not through a typed accessor, so a misspelt key
  // shows up when it is looked up.
  EXPECT_EQ(quests->DayQuestsData()[0].eventQuests.at(0).at("identifier"), "kill_10");

  auto* piggy = Load<PiggyAdsAsset>(PathObjectConstants::GetPiggyAdsData());
  ASSERT_NE(piggy, nullptr) << logs.AllErrors();
  ASSERT_EQ(piggy->ListPiggyAdsLevelData().size(), 3u);
  EXPECT_EQ(piggy->ListPiggyAdsLevelData()[2].MaxCoin(), 9000);
  EXPECT_EQ(Int(piggy->ListPiggyAdsLevelData()[1].EffectType()), 1);

  auto* christmas = Load<EventAsset>(PathObjectConstants::EventDataAsset);
  ASSERT_NE(christmas, nullptr) << logs.AllErrors();
  ASSERT_EQ(christmas->Chrismas().size(), 1u);
  EXPECT_EQ(christmas->Chrismas()[0].Spends().size(), 2u);
  EXPECT_EQ(christmas->Chrismas()[0].Reward().Id(), 72);
  EXPECT_EQ(christmas->Chrismas()[0].BackgroundIndex(), 2);
  EXPECT_EQ(christmas->ChrismasCampaignReward().Items().size(), 2u);

  auto* rewards = Load<RewardConfigAsset>(PathObjectConstants::RewardConfigData());
  ASSERT_NE(rewards, nullptr) << logs.AllErrors();
  ASSERT_EQ(rewards->SevenDayCheckinRewards.size(), 2u);
  EXPECT_EQ(rewards->SevenDayCheckinRewards[1].Items().size(), 2u);
  EXPECT_EQ(rewards->PlayAdsRewards().Items()[1].RareType(), ChestRareType::Rare2);
  EXPECT_EQ(rewards->DailyRewardsVideo().size(), 2u);
  // Covers the five loads above together: an error that was logged although an asset came back
  // would pass the null checks but fail here.
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

TEST_F(AssetLoad, MalformedFilesAreRejectedWithTheFaultyMember) {
  EXPECT_EQ(Load<ChestConfigAsset>("malformed/ChestConfiguration"), nullptr);
  // The path in the message joins object keys with dots and puts list positions in brackets. Here
  // it reads: key 00, first group, key 00, first item, key 10. The digit keys are the file's own
  // member names, not indices.
  EXPECT_EQ(logs.Errors("[Data] Config asset 'malformed/ChestConfiguration' rejected: "
                        "randomTreasureChests.00[0].00[0].10: expected an integer, found string"),
            1)
      << logs.AllErrors();

  EXPECT_EQ(Load<MagicBookAsset>("malformed/MagicBookData"), nullptr);
  // The text cannot be parsed at all, so the message has no member path, only the reason.
  EXPECT_EQ(logs.Errors("[Data] Config asset 'malformed/MagicBookData' rejected: not valid JSON"), 1)
      << logs.AllErrors();

  // A missing asset is null too (the resource layer names the path).
  EXPECT_EQ(Load<StageScenarioAsset>(PathObjectConstants::GetCampaignStage(DifficultyType::HARD, 7)), nullptr);
}

// Each row breaks one member of a good fixture; the asset must be refused with that member's path.
struct Malformed {
  // Serves both as the file to read and as the key of the parser table in Accepts, so the two
  // spellings must agree exactly, folders included.
  const char* fixture;
  const char* pointer;  // JSON pointer into the fixture; "" replaces the whole document
  // Put in place of the member, or added if the fixture has no such member.
  nlohmann::json value;
  // The part of the log line after the common prefix: the member's path, a colon and the reason.
  const char* error;
};

// Tells whether the asset class belonging to a fixture takes the document. Only null or not null
// is reported; the reason for a refusal has to be read from the log, where the asset appears under
// the name "t".
bool Accepts(const std::string& fixture, const nlohmann::json& j) {
  // Each FromJson belongs to a different class, so the lambdas reduce them to one signature that
  // returns bool. The table is built once, on the first call. A new asset needs an entry here
  // before rows can use its fixture.
  static const std::map<std::string, std::function<bool(const nlohmann::json&)>> kParsers = {
      {"ChestConfiguration.json", [](const auto& d) { return ChestConfigAsset::FromJson(d, "t") != nullptr; }},
      {"GamePlayData.json", [](const auto& d) { return GamePlayConfigAsset::FromJson(d, "t") != nullptr; }},
      {"GodEquipmentData.json", [](const auto& d) { return GodEquipmentAsset::FromJson(d, "t") != nullptr; }},
      {"MagicBookData.json", [](const auto& d) { return MagicBookAsset::FromJson(d, "t") != nullptr; }},
      {"StageScenarios/Normal/StageScenario_07_normal.json",
       [](const auto& d) { return StageScenarioAsset::FromJson(d, "t") != nullptr; }},
      {"OlympusLevelsData.json", [](const auto& d) { return OlympusAsset::FromJson(d, "t") != nullptr; }},
      {"HellModeSetting.json", [](const auto& d) { return HellModeAsset::FromJson(d, "t") != nullptr; }},
      {"BattleEventData.json", [](const auto& d) { return BattleEventAsset::FromJson(d, "t") != nullptr; }},
      {"EventQuestsData.json", [](const auto& d) { return EventQuestsAsset::FromJson(d, "t") != nullptr; }},
      {"PiggyAdsData.json", [](const auto& d) { return PiggyAdsAsset::FromJson(d, "t") != nullptr; }},
      {"EventData.json", [](const auto& d) { return EventAsset::FromJson(d, "t") != nullptr; }},
      {"RewardConfigData.json", [](const auto& d) { return RewardConfigAsset::FromJson(d, "t") != nullptr; }},
  };
  // at() throws for a fixture without a parser, so a misspelt name fails the test and cannot pass
  // for a refusal.
  return kParsers.at(fixture)(j);
}

TEST_F(AssetLoad, EveryAssetRejectsABrokenMemberByPath) {
  // Each row breaks a single rule. 3000000000 is a whole number but exceeds the largest 32-bit
  // int, 2147483647; item type 27 is one past the last allowed 26; a one-element list is too short
  // for [x, y]; "1" is not converted to a number; prise and hitPoints are additions that must be
  // reported as unknown members, not silently skipped. Pointer and message describe the same
  // place: /randomTreasureChests/00/1/01 becomes randomTreasureChests.00[1].01.
  const std::vector<Malformed> rows = {
      {"ChestConfiguration.json", "/randomTreasureChests/00/0/00/0/10", -1,
       "randomTreasureChests.00[0].00[0].10: a weight must be 0 or more"},
      {"ChestConfiguration.json", "/randomTreasureChests/00/1/01", 1.5,
       "randomTreasureChests.00[1].01: expected an integer, found a number with a fraction"},
      {"ChestConfiguration.json", "/randomPandoraChests/00/0/00/0/11", 4,
       "randomPandoraChests.00[0].00[0].11: a rarity"},
      {"ChestConfiguration.json", "/testPoint/0/Point", "high", "testPoint[0].Point: expected a number, found string"},
      {"GamePlayData.json", "/upgradeSkills/0/upgradeSkills/0/canUpgradeSkill", 1,
       "upgradeSkills[0].upgradeSkills[0].canUpgradeSkill: expected true or false, found number"},
      {"GamePlayData.json", "/hardStages/1", "10", "hardStages[1]: expected an integer, found string"},
      {"GodEquipmentData.json", "/equipmentSets/0/prise", 5, "equipmentSets[0].prise: unknown member"},
      {"GodEquipmentData.json", "/horseArtifactStatsBonus", nlohmann::json::object(),
       "horseArtifactStatsBonus: expected a list, found object"},
      {"MagicBookData.json", "/bookItems/0/stats/0/key", 3, "bookItems[0].stats[0].key: expected a string"},
      {"StageScenarios/Normal/StageScenario_07_normal.json", "/botTroopSet/1/spawnRate", -0.5,
       "botTroopSet[1].spawnRate: a spawn rate must be 0 or more"},
      {"StageScenarios/Normal/StageScenario_07_normal.json", "/tourV2SpawnFrequencyDefault", nlohmann::json::array({1}),
       "tourV2SpawnFrequencyDefault: expected [x, y]"},
      {"StageScenarios/Normal/StageScenario_07_normal.json", "/environmentStyle", 9,
       "environmentStyle: an environment"},
      {"StageScenarios/Normal/StageScenario_07_normal.json", "/bosses/0/battleStats/hitPoints", 5,
       "bosses[0].battleStats.hitPoints: unknown member"},
      {"StageScenarios/Normal/StageScenario_07_normal.json", "/goldBonus", 3000000000LL,
       "goldBonus: expected an int in range"},
      {"OlympusLevelsData.json", "/stages/0/leaderSpawnDelayRange", "1,2",
       "stages[0].leaderSpawnDelayRange: expected [x, y]"},
      {"HellModeSetting.json", "/nightRewards/0/items/00/0/02", "coin",
       "nightRewards[0].items.00[0].02: expected an integer"},
      {"BattleEventData.json", "/m_listTier/0/m_PointNextTier", nullptr,
       "m_listTier[0].m_PointNextTier: expected an integer, found null"},
      {"EventQuestsData.json", "/m_dayQuestsData/0/eventQuests/0", 3,
       "m_dayQuestsData[0].eventQuests: every quest must be an object"},
      {"PiggyAdsData.json", "/m_listPiggyAdsData/0/m_iapProductId", 12,
       "m_listPiggyAdsData[0].m_iapProductId: expected a string"},
      {"EventData.json", "/chrismasRewardDropPercent", true,
       "chrismasRewardDropPercent: expected a number, found boolean"},
      {"RewardConfigData.json", "/SevenDayCheckinRewards/0/00/0/01", "1",
       "SevenDayCheckinRewards[0].00[0].01: expected an integer"},
      {"RewardConfigData.json", "/dailyRewardsVideo/1/02", 27, "dailyRewardsVideo[1].02: an item type must be 0 to 26"},
      {"RewardConfigData.json", "", nlohmann::json::array(), "document: expected an object, found array"},
  };
  for (const Malformed& row : rows) {
    // Names the fixture and the pointer in any failure, since all rows share the same assertions.
    SCOPED_TRACE(std::string(row.fixture) + " " + row.pointer);
    // Read afresh for each row, so one row's damage never reaches the next.
    nlohmann::json doc = assettest::ReadFixture(row.fixture);
    // The unbroken fixture has to be accepted first; otherwise the refusal below could have a
    // cause other than the change made by this row.
    ASSERT_TRUE(Accepts(row.fixture, doc)) << "fixture must be good: " << logs.AllErrors();
    // With a JSON pointer, operator[] on a non-const document creates a missing object member,
    // which is how the unknown-member rows add theirs. An existing member or list element is
    // overwritten.
    if (std::string(row.pointer).empty())
      doc = row.value;
    else
      doc[nlohmann::json::json_pointer(row.pointer)] = row.value;
    // Limits the count below to what the broken document logs.
    logs.Clear();
    EXPECT_FALSE(Accepts(row.fixture, doc));
    // Exactly one matching line is required, so neither a different reason nor the same rejection
    // logged twice would pass.
    EXPECT_EQ(logs.Errors(std::string("[Data] Config asset 't' rejected: ") + row.error), 1) << logs.AllErrors();
  }
}

}  // namespace
