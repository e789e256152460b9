// What each store product grants through the root object's completed handler, against a fixture
// catalogue: coins and packs with the first-purchase multiplier, chests, artifacts, the switches, the
// tournament bonus and the promotion packs; and each transaction granting once: a forged one grants
// nothing, a repeated one (a restart before the acknowledgement) is only acknowledged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/MagicBookType.h"
#include "data/ConfigConstants.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveBinary.h"
#include "data/UnitRoammingData.h"
#include "data/records/IAPRoamingData.h"
#include "data/records/SettingUserRoammingData.h"
#include "liveops/PopupPromoService.h"
#include "platform/store/FakeStore.h"
#include "services/GameIAP.h"
#include "services/PurchaseFulfilment.h"
#include "tests/data/SaveTestFixture.h"
#include "tournament/TournamentRoamingData.h"
#include "battle/DifficultyType.h"

namespace {

using savetest::EventRecorder;
namespace fs = std::filesystem;

// Feeds purchases through the fake store and GameIAP to the fulfilment code, then reads back the
// player record, the purchase event, the analytics and the store's acknowledgements. The fixture
// installs this catalogue, the store and its signing key before anything is delivered. Tests that
// need proof of saving unload the record and read it again. Later tests cover promotion packs,
// repeated and forged transactions, and the bound on remembered transaction ids.
constexpr const char* kCatalogue = R"({
  "items": [{"productId": "mb.chronos_pack", "name": "Chronos Artifacts Pack",
             "rewards": {"00": [{"00": 12, "01": 1, "02": 4}, {"00": 0, "01": 50, "02": 0}]},
             "limitNumberPurchase": 1}],
  "artifacts": [{"unitType": 4, "troopCloth": 4, "artifactType": 21, "productId": "mb.artifact.ares.hoplite",
                 "fakeIncreasePricePercent": 30},
                {"unitType": 1, "troopCloth": 3, "artifactType": 12, "productId": "mb.artifact.chronos.hunter",
                 "fakeIncreasePricePercent": 30}]})";

class PurchaseFulfilmentTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    WriteResource("IAPConfiguration.json", kCatalogue);
    store = std::make_shared<platform::FakeStore>();
    // Starts out ready, as these tests are about what a delivery grants and not about store
    // start-up.
    store->initialized = true;
    GameIAP::Instance().Reset();
    GameIAP::Instance().SetBackend(store);
    // Must be the key the fake store signs with, or each ordinary delivery would be refused as
    // forged.
    PurchaseFulfilment::SetStoreKey(store->signingKey);
    PopupPromoService::Instance().Reset();
  }
  void TearDown() override {
    GameIAP::Instance().SetBackend(nullptr);
    GameIAP::Instance().Reset();
    // The key is static state, as is the backend above, so both are cleared for whichever test
    // runs next.
    PurchaseFulfilment::SetStoreKey({});
    PopupPromoService::Instance().Reset();
    SaveFixture::TearDown();
  }
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }
  // Pending saves are dropped first so they cannot write the old player back, then the record in
  // memory goes, then its files. The next Record() call starts a new player.
  void FreshPlayer() {
    AutoSaveData::ClearStack();
    DataUtility::Unload();
    for (const fs::path& f : FilesStartingWith("PlayerRoammingData")) fs::remove(f);
  }
  // The first-purchase offer running with the stored multiplier.
  void StartOffer(int multiplier) {
    PlayerRoammingData& r = Record();
    // An hour ahead of the fixture's clock, so the offer is still running when the delivery
    // arrives.
    r.Iap().SetEndTimeShowFirstPurchase(localClock.NowInSeconds() + 3600);
    r.Iap().SetFirstPurchaseMultiplier(multiplier);
    r.MapUserRomaingData().UnlockMap(DifficultyType::EASY, 2);
    r.SetTutorialCheckpoint(ConfigConstants::FirstTutorialCheckPoint);
  }

  std::shared_ptr<platform::FakeStore> store;
};

// What one delivery must add to the player, not the totals afterwards. The defaults mean nothing
// granted, so an empty Grant states that the product gives nothing.
struct Grant {
  int coins = 0;
  std::map<MagicBookType, int> books;
  int chests = 0, pandora = 0, tournamentBonus = 0;
  std::vector<ArtifactType> artifacts;
  bool removeAds = false, speedUp = false;
};

// Names are compared exactly, trailing space included: "Ares Hoplite " grants its artifact and
// "Ares Hoplite" does not, while for Chronos Hunter it is the form without the space that works.
// Catalogue products need a matching id as well, so the Chronos pack sold as mb.other_pack gives
// nothing. Under its own id the catalogue's first reward, id 12, is the ChronosHunter artifact and
// its second is 50 coins.
TEST_F(PurchaseFulfilmentTest, EachProductGrantsWhatItsNameSells) {
  using M = MagicBookType;
  using A = ArtifactType;
  struct Row {
    const char* name;
    const char* id;
    // The Sack shows the arithmetic: 300 coins without an offer and 900 with a stored 3. A stored
    // 0 does not wipe out the grant; it counts as 2 and gives 600.
    int offer;  // -1: no offer running; else the stored multiplier
    Grant grant;
  };
  // Each row names only what its product grants; the other members keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  const Row rows[] = {
      {"Sack of Coins", "mb.sack", -1, {.coins = 300}},
      {"Sack of Coins", "mb.sack", 3, {.coins = 900}},
      {"Sack of Coins", "mb.sack", 0, {.coins = 600}},
      {"Bag of Coins", "mb.bag", -1, {.coins = 1200}},
      {"Barrel of Coins", "mb.barrel", 2, {.coins = 8000}},
      {"Start Pack", "mb.start", 2,
       {.coins = 4000, .books = {{M::DeerhornsArtemis, 10}, {M::TheseussCourage, 10}, {M::ArrowOfPhiloctetes, 4},
                                 {M::SpellOfHera, 4}, {M::HermesSummon, 4}, {M::AchillesSummon, 2}}}},
      {"Super Pack", "mb.super", -1,
       {.coins = 5000, .books = {{M::HermesSummon, 5}, {M::AchillesSummon, 5}, {M::BattlecryOfHephaestus, 5},
                                 {M::TheAuraOfZeus, 5}}}},
      {"Promotion Pack 1", "mb.promo1", 3, {.coins = 500, .chests = 5}},
      {"Promotion Pack 2", "mb.promo2", -1,
       {.coins = 300, .books = {{M::DeerhornsArtemis, 5}, {M::ArrowOfPhiloctetes, 5}, {M::BestowOfAthena, 5},
                                {M::SpellOfHera, 5}}}},
      {"Promotion Pack 3", "mb.promo3", -1, {.artifacts = {A::AresHoplite, A::HadesPriest, A::AchlysCyclops}}},
      {"Secret Promo Pack 1", "mb.secret1", -1, {.coins = 500, .chests = 5, .artifacts = {A::AresPriest}}},
      {"Secret Promo Pack 2", "mb.secret2", -1,
       {.coins = 1000,
        .books = {{M::DeerhornsArtemis, 5}, {M::ArrowOfPhiloctetes, 5}, {M::HermesSummon, 5}, {M::AchillesSummon, 5},
                  {M::TheAuraOfZeus, 5}},
        .artifacts = {A::HadesCyclops}}},
      {"Pack of 10 Treasure Chests", "mb.chests", -1, {.chests = 10}},
      {"Pack 5 Pandora Box", "mb.pandora", -1, {.pandora = 5}},
      {"Disable Ads", "mb.ads", -1, {.removeAds = true}},
      {"Speed Up", "mb.speed", -1, {.speedUp = true}},
      {"Buy Tournament Turn", "mb.turn", -1, {.tournamentBonus = 5}},
      {"Chronos Artifacts Pack", "mb.chronos_pack", -1, {.coins = 50, .artifacts = {A::ChronosHunter}}},
      {"Chronos Artifacts Pack", "mb.other_pack", -1, {}},
      {"Ares Hoplite ", "mb.artifact.ares.hoplite", -1, {.artifacts = {A::AresHoplite}}},
      {"Ares Hoplite", "mb.artifact.ares.hoplite", -1, {}},
      {"Chronos Hunter", "mb.artifact.chronos.hunter", -1, {.artifacts = {A::ChronosHunter}}},
      {"Chronos Hunter ", "mb.artifact.chronos.hunter", -1, {}},
      {"Hades Priest ", "mb.artifact.hades.priest", -1, {}},
      {"Gem Chest", "mb.gems", -1, {}},
  };
#pragma GCC diagnostic pop
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("'") + r.name + "' offer " + std::to_string(r.offer));
    FreshPlayer();
    PlayerRoammingData& before = Record();
    // Runs before the counts are taken, so anything the offer's set-up changes is not mistaken for
    // part of the grant.
    if (r.offer >= 0) StartOffer(r.offer);
    // Copied as plain numbers because the delivery alters the record itself; comparing through the
    // reference would compare the record with itself.
    const int coins = before.Money(), chests = before.TreasureChest(), pandora = before.PandoraChest();
    std::map<MagicBookType, int> books;
    for (int b = 0; b <= 8; ++b) books[static_cast<M>(b)] = before.GetQuantityMagicBook(static_cast<M>(b));
    const int bonus = before.TournamentRoamingData().NumberPlayIAPBonus();
    store->AddProduct(r.id, r.name);
    // Created before the delivery, as the event is raised while Deliver runs.
    EventRecorder purchased(EventID::InApppPurchased);
    store->Deliver(r.id);

    PlayerRoammingData& after = Record();
    const Grant& g = r.grant;
    EXPECT_EQ(after.Money() - coins, g.coins);
    EXPECT_EQ(after.TreasureChest() - chests, g.chests);
    EXPECT_EQ(after.PandoraChest() - pandora, g.pandora);
    for (int b = 0; b <= 8; ++b) {
      const auto type = static_cast<M>(b);
      // Books missing from the row must gain exactly 0, so an unexpected book fails as surely as a
      // missing one.
      const int expected = g.books.count(type) ? g.books.at(type) : 0;
      EXPECT_EQ(after.GetQuantityMagicBook(type) - books[type], expected) << "book " << b;
    }
    // These are the artifacts the table's products sell. Checking all of them in each row also
    // catches a product that unlocks another one's artifact.
    for (A a : {A::AresHoplite, A::HadesPriest, A::AchlysCyclops, A::AresPriest, A::HadesCyclops, A::ChronosHunter}) {
      const bool sold = std::find(g.artifacts.begin(), g.artifacts.end(), a) != g.artifacts.end();
      EXPECT_EQ(after.IsArtifactUnlocked(a), sold) << ArtifactTypeName(a);
    }
    EXPECT_EQ(after.Setting().IsRemovedAds(), g.removeAds);
    EXPECT_EQ(after.Setting().CanSpeedUpBattle(), g.speedUp);
    EXPECT_EQ(after.TournamentRoamingData().NumberPlayIAPBonus() - bonus, g.tournamentBonus);
    // The common tail for every product, listed or not.
    EXPECT_EQ(after.Iap().TryGetPurchasedNumber(r.id), 1);
    ASSERT_EQ(purchased.params.size(), 1u);
    // The event carries the product's name, whereas the purchase count above is kept under its id.
    EXPECT_EQ(std::any_cast<std::string>(purchased.params[0]), r.name);
    EXPECT_EQ(store->acknowledged.size(), 1u);
    // The store is shared by all rows, so its list is emptied for the next row to expect exactly
    // one again.
    store->acknowledged.clear();
    const auto popup = analytics->Of("user_property", "number_purchased");
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(popup.empty());
    EXPECT_EQ(popup.back().value, "1");
    // Saved with the transaction before the store heard of it.
    DataUtility::Unload();
    // Read from the save after the unload. Coins and transaction id have to be there together:
    // coins without the id would be granted again on redelivery, and the id without the coins
    // would lose the purchase.
    EXPECT_EQ(Record().Money() - coins, g.coins);
    EXPECT_EQ(Record().Iap().FulfilledTransactions().size(), 1u);
  }
}

// Unlocking alone would leave the player to put the set on; this purchase also equips it on the
// matching unit.
TEST_F(PurchaseFulfilmentTest, AnArtifactProductUnlocksAndEquipsItsArtifact) {
  store->AddProduct("mb.artifact.ares.hoplite", "Ares Hoplite ");
  store->Deliver("mb.artifact.ares.hoplite");
  UnitRoammingData* hoplite = Record().GetUnitData(UnitType::Hoplite);
  ASSERT_NE(hoplite, nullptr);
  EXPECT_TRUE(Record().IsArtifactUnlocked(ArtifactType::AresHoplite));
  EXPECT_TRUE(hoplite->IsEquipedCloth(TroopClothSets::Ares));
}

TEST_F(PurchaseFulfilmentTest, APromotionPackGrantsThePromotionBeingBoughtOnceChecked) {
  PopupPromoService& promos = PopupPromoService::Instance();
  store->AddProduct("mb.popup1", "Popup Pack 1");
  // The promotion screen put its (remote) rewards up: an item no outside reward may carry is dropped.
  promos.RewardsPurchase = std::vector<BaseItem>{BaseItem(700, ItemType::Coin), BaseItem(1, ItemType::UnlockTest)};
  promos.PopupKey = "spring_offer";
  const int coins = Record().Money();
  store->Deliver("mb.popup1");
  EXPECT_EQ(Record().Money() - coins, 700);
  // One purchase is recorded under two keys, the promotion's and the store product's, so both
  // counts read 1.
  EXPECT_TRUE(promos.IsPurchased("spring_offer"));
  EXPECT_EQ(Record().Iap().TryGetPurchasedNumber("spring_offer"), 1);
  EXPECT_EQ(Record().Iap().TryGetPurchasedNumber("mb.popup1"), 1);
  // Rewards and key are used up by the grant, so a second delivery cannot pay the same promotion
  // out again.
  EXPECT_FALSE(promos.RewardsPurchase);
  EXPECT_TRUE(promos.PopupKey.empty());
  EXPECT_TRUE(logs.HasError("[Data] Refused outside reward (type 8"));

  // Without the rewards, a screen type other than the two promotion screens grants nothing.
  promos.PanelType = PanelType::Shop;
  store->Deliver("mb.popup1");
  EXPECT_TRUE(logs.HasError("[IAP] Type promo not implement: Shop"));
  EXPECT_EQ(Record().Money() - coins, 700);
  // The purchase is still counted although it granted nothing, so the count goes to 2 while the
  // coins stay at 700.
  EXPECT_EQ(Record().Iap().TryGetPurchasedNumber("mb.popup1"), 2);
}

TEST_F(PurchaseFulfilmentTest, ATransactionGrantsOnceOverARestartAndAForgedOneNever) {
  store->AddProduct("mb.sack", "Sack of Coins");
  const int coins = Record().Money();
  // Kept so that the very same transaction, id and signature included, can be delivered again
  // below.
  const platform::StoreTransaction t = store->Deliver("mb.sack");
  EXPECT_EQ(Record().Money(), coins + 300);
  // The run ends after the grant's save, before the store forgot the purchase: it comes again.
  DataUtility::Unload();
  // With the record unloaded and no save pending, the handler can recognise the transaction only
  // from what was saved.
  AutoSaveData::ClearStack();
  store->acknowledged.clear();
  EventRecorder purchased(EventID::InApppPurchased);
  // Passing the transaction replays it; without that argument the store would issue a new one,
  // which would rightly be granted.
  store->Deliver("mb.sack", t);
  EXPECT_EQ(Record().Money(), coins + 300);
  EXPECT_EQ(Record().Iap().TryGetPurchasedNumber("mb.sack"), 1);
  // Acknowledged even though nothing is granted, since that is what tells the store to stop
  // sending it.
  EXPECT_THAT(store->acknowledged, ::testing::ElementsAre(t.id));
  EXPECT_TRUE(purchased.params.empty());

  // Signed with another key, for another product, or without an id: nothing granted, kept or acknowledged.
  store->acknowledged.clear();
  // The signature binds the transaction id to the product: fake.98 is signed with the right key
  // but for mb.bag, so it fails for mb.sack. The entry with an empty id is correctly signed and
  // still refused, as there would be nothing to remember it by.
  const platform::StoreTransaction forged[] = {
      {"fake.99", "mb.sack", platform::SignTransaction("guessed key", "fake.99", "mb.sack")},
      {"fake.98", "mb.sack", platform::SignTransaction(store->signingKey, "fake.98", "mb.bag")},
      {"", "mb.sack", platform::SignTransaction(store->signingKey, "", "mb.sack")},
      {"fake.97", "mb.sack", ""},
  };
  for (const auto& f : forged) {
    // An empty signature is fine here: substr from position 0 of an empty string gives an empty
    // string.
    SCOPED_TRACE(f.id + " " + f.signature.substr(0, 8));
    store->Deliver("mb.sack", f);
    EXPECT_EQ(Record().Money(), coins + 300);
    EXPECT_EQ(Record().Iap().TryGetPurchasedNumber("mb.sack"), 1);
  }
  // Unlike the repeated purchase, a refused one is not acknowledged either, so the store is not
  // told that it was delivered.
  EXPECT_TRUE(store->acknowledged.empty());
  EXPECT_TRUE(purchased.params.empty());
}

TEST_F(PurchaseFulfilmentTest, TheKeptTransactionsAreBoundedAndTravelWithTheSave) {
  IAPRoamingData& iap = Record().Iap();
  // Five more than the limit are added. The last id being t104 means 105 ids against a limit of
  // 100, so t0 to t4, the oldest, are pushed out.
  for (size_t i = 0; i < IAPRoamingData::kMaxFulfilledTransactions + 5; ++i) {
    std::string id = "t";  // built in two steps: g++ 12 warns falsely on "t" + to_string
    id += std::to_string(i);
    iap.AddFulfilledTransaction(id);
  }
  EXPECT_EQ(iap.FulfilledTransactions().size(), IAPRoamingData::kMaxFulfilledTransactions);
  EXPECT_FALSE(iap.IsFulfilledTransaction("t0"));
  EXPECT_TRUE(iap.IsFulfilledTransaction("t104"));
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  // The list must survive the binary copy of the record as well as the save file; a copy that lost
  // it would let old transactions grant again.
  const std::vector<uint8_t> bytes = ObjectToByteArray(Record());
  std::unique_ptr<PlayerRoammingData> copy = ByteArrayToObject<PlayerRoammingData>(bytes);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Iap().IsFulfilledTransaction("t104"));
  // Reads the file written by the save above, where the bounded list is stored under these two
  // keys.
  EXPECT_EQ(SaveFileJson()["01"]["06"].size(), IAPRoamingData::kMaxFulfilledTransactions);
}

}  // namespace
