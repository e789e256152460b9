/*
 * Checks how remote config values are laid over authored game assets. Each test stages JSON on the
 * fake service and compares what an asset returns before and after the config becomes ready. For
 * equipment, books and gameplay settings the overlay is applied to the value a getter returns, and
 * the asset's own fields stay as authored. Stage balance differs: it is written into the loaded
 * asset when UpdateRemoteBalance() is called. Values staged after the first fetch need
 * ReloadDataAsync() and another completed fetch before they show.
 */
#include <string>

#include "AssetTestSupport.h"
#include "core/PathObjectConstants.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/MagicBookAsset.h"
#include "data/assets/StageScenarioAsset.h"

namespace {

using assettest::AssetFixture;

constexpr auto kDemeter = static_cast<TroopClothSets>(1);
constexpr auto kAres = static_cast<TroopClothSets>(4);

class RemoteOverlay : public AssetFixture {};

TEST_F(RemoteOverlay, ArtifactPriceReplacesExactlyPriceAndFlagsOnceReady) {
  auto* gods = Load<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData());
  ASSERT_NE(gods, nullptr);
  // In these records "00" is the set id, "01" the price, and "02", "03" and "04" are canSpend,
  // canPurchase and canSummon.
  remote->SetValue(GameRemoteConfig::kPriceArtifact,
                   R"([{"00": 1, "01": 4200, "02": false, "03": true, "04": true}])");

  // Held by value and taken before the remote data is ready, this is the authored reference for
  // the comparisons below.
  GodEquipmentItemByType before = gods->GetItem(kDemeter);
  EXPECT_EQ(before.price, 5000);
  EXPECT_TRUE(before.canSpend);
  EXPECT_FALSE(before.canPurchase);

  MakeRemoteReady();
  GodEquipmentItemByType after = gods->GetItem(kDemeter);
  EXPECT_EQ(after.price, 4200);
  EXPECT_FALSE(after.canSpend);
  EXPECT_TRUE(after.canPurchase);
  EXPECT_TRUE(after.canSummon);
  // Everything the remote record does not name stays as authored.
  EXPECT_EQ(after.equipment, before.equipment);
  EXPECT_EQ(after.description, before.description);
  EXPECT_EQ(after.fullEquipedDescription, before.fullEquipedDescription);
  EXPECT_EQ(after.vfxEquips, before.vfxEquips);
  ASSERT_EQ(after.stats.size(), before.stats.size());
  EXPECT_FLOAT_EQ(after.GetStat("damage"), 15.0f);
  // Another set and the asset itself are untouched.
  EXPECT_EQ(gods->GetItem(kAres).price, 8000);
  EXPECT_TRUE(gods->GetItem(kAres).canSummon);
  // Reading the field directly shows that the overlay went into the returned item and not into the
  // asset.
  EXPECT_EQ(gods->equipmentSets[0].price, 5000);
  // A set missing from the asset still takes the remote values onto its empty definition.
  remote->SetValue(GameRemoteConfig::kPriceArtifact, R"([{"00": 1001, "01": 900}])");
  // The new list is not seen until another fetch is started here and completed. It then replaces
  // the old list as a whole, so set 1 goes back to its authored 5000.
  GameRemoteConfig::Instance().ReloadDataAsync();
  MakeRemoteReady();
  EXPECT_EQ(gods->GetItem(static_cast<TroopClothSets>(1001)).price, 900);
  EXPECT_EQ(gods->GetItem(kDemeter).price, 5000) << "no longer in the remote list";
}

TEST_F(RemoteOverlay, BookPriceAndDurationOnceReady) {
  auto* books = Load<MagicBookAsset>(PathObjectConstants::GetMagicBookData());
  ASSERT_NE(books, nullptr);
  // "00" is the book id, "01" the price and "02" the duration, a whole number here that the item
  // returns as a float.
  remote->SetValue(GameRemoteConfig::kPriceMagicBook, R"([{"00": 0, "01": 250, "02": 12}])");
  EXPECT_EQ(books->GetItem(0).price, 300);
  EXPECT_FLOAT_EQ(books->GetItem(0).duration, 8.0f);

  MakeRemoteReady();
  const MagicBookItem artemis = books->GetItem(0);
  EXPECT_EQ(artemis.price, 250);
  EXPECT_FLOAT_EQ(artemis.duration, 12.0f);
  EXPECT_FLOAT_EQ(artemis.cooldown, 30.0f);
  EXPECT_FLOAT_EQ(artemis.firstCooldown, 5.0f);
  EXPECT_EQ(artemis.name, "book/artemis");
  EXPECT_FLOAT_EQ(artemis.GetStat("damage_percent"), 0.5f);
  EXPECT_EQ(books->GetItem(7).price, 900) << "no remote entry";
  EXPECT_FLOAT_EQ(books->bookItems[0].duration, 8.0f) << "the asset is not changed";
}

// The two settings fall back differently once the config is ready. A missing spell chance record
// gives the authored 0.25 again, but a missing offer list means no offers, even though the asset
// has one of its own. Before the config is ready both come from the asset.
TEST_F(RemoteOverlay, AllySpellChanceAndTryArtifactOffers) {
  auto* gameplay = Load<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData());
  ASSERT_NE(gameplay, nullptr);
  remote->SetValue(GameRemoteConfig::kCampaignStageBalance, R"({"00": 0.6})");
  EXPECT_FLOAT_EQ(gameplay->AllySpellChange(), 0.25f);
  ASSERT_EQ(gameplay->TryFullArtifacts().size(), 1u);
  EXPECT_EQ(gameplay->TryFullArtifacts()[0].minStage, 3);

  MakeRemoteReady();
  EXPECT_FLOAT_EQ(gameplay->AllySpellChange(), 0.6f);
  EXPECT_TRUE(gameplay->TryFullArtifacts().empty()) << "ready without a remote list: no offer";

  remote->SetValue(GameRemoteConfig::kCampaignTryArtifact, R"([{"00": 10, "01": 20, "02": 9, "03": 3}])");
  // Removing the record while the config is ready separates "ready without a value" from "not
  // ready", which gave the same 0.25 above.
  remote->RemoveValue(GameRemoteConfig::kCampaignStageBalance);
  GameRemoteConfig::Instance().ReloadDataAsync();
  MakeRemoteReady();
  EXPECT_FLOAT_EQ(gameplay->AllySpellChange(), 0.25f) << "ready without the record: authored";
  const auto offers = gameplay->TryFullArtifacts();
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].minStage, 10);
  EXPECT_EQ(offers[0].maxStage, 20);
  EXPECT_EQ(static_cast<int>(offers[0].troopClothType), 9);
  EXPECT_EQ(offers[0].limitShowInSession, 3);
  EXPECT_FLOAT_EQ(gameplay->allySpellChange, 0.25f);
}

TEST_F(RemoteOverlay, StageBalanceIsTakenByNameWhenTheBattleAsksOnce) {
  auto* stage = Load<StageScenarioAsset>(PathObjectConstants::GetCampaignStage(DifficultyType::NORMAL, 7));
  ASSERT_NE(stage, nullptr);
  // The record of another stage comes first on purpose: a pick by position instead of by name
  // would give 0.9.
  remote->SetValue(GameRemoteConfig::kCampaignBonusStats,
                   R"([{"00": "StageScenario_08_normal", "01": 0.9}, {"00": "StageScenario_07_normal", "01": 0.35}])");
  stage->UpdateRemoteBalance();
  EXPECT_FLOAT_EQ(stage->StageBalanceBonusStats(), 0.1f) << "not ready";

  MakeRemoteReady();
  EXPECT_FLOAT_EQ(stage->StageBalanceBonusStats(), 0.1f) << "only UpdateRemoteBalance applies it";
  stage->UpdateRemoteBalance();
  EXPECT_FLOAT_EQ(stage->StageBalanceBonusStats(), 0.35f);
  // It lasts on the loaded asset.
  EXPECT_FLOAT_EQ(Load<StageScenarioAsset>("StageScenarios/Normal/StageScenario_07_normal")->StageBalanceBonusStats(),
                  0.35f);

  // The config is still ready here, so 0.2 survives because no record carries this name, not
  // because remote data is unavailable.
  auto other = StageScenarioAsset::FromJson(nlohmann::json{{"stageBalanceBonusStats", 0.2}}, "StageScenario_09_hard");
  ASSERT_NE(other, nullptr);
  other->UpdateRemoteBalance();
  EXPECT_FLOAT_EQ(other->StageBalanceBonusStats(), 0.2f) << "a record for another stage has no effect";
}

TEST_F(RemoteOverlay, ExportedPricesServeAsTheRemoteList) {
  auto* gods = Load<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData());
  auto* books = Load<MagicBookAsset>(PathObjectConstants::GetMagicBookData());
  ASSERT_NE(gods, nullptr);
  ASSERT_NE(books, nullptr);
  // The export is fed back as the remote value, so its keys and types must match what the config
  // parser reads.
  remote->SetValue(GameRemoteConfig::kPriceArtifact, gods->LogRemoteConfig());
  remote->SetValue(GameRemoteConfig::kPriceMagicBook, books->LogMagicBookDataRemote());
  MakeRemoteReady();
  for (const GodEquipmentItemByType& authored : gods->equipmentSets) {
    // The config is asked directly because GetItem() falls back to authored values, which would
    // hide a record missing from the export.
    const auto item = GameRemoteConfig::Instance().GetArtifactPriceItem(authored.equipment);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->price, authored.price);
    EXPECT_EQ(item->canSpend, authored.canSpend);
    EXPECT_EQ(item->canPurchase, authored.canPurchase);
    EXPECT_EQ(item->canSummon, authored.canSummon);
  }
  const auto book = GameRemoteConfig::Instance().GetMagicBookPriceItem(static_cast<MagicBookType>(7));
  ASSERT_TRUE(book.has_value());
  EXPECT_EQ(book->Price(), 900);
  EXPECT_EQ(book->Duration(), 0) << "the export leaves durations 0";
}

}  // namespace
