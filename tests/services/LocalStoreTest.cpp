// The local store: what it sells from its product file, purchases completing in unscaled time with the
// scripted result, signed transactions kept in the pending file until acknowledged and delivered again by
// the next store, refused product files; and the shipped catalogue agreeing with the shipped store file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/assets/IAPConfigAsset.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "platform/store/LocalStore.h"
#include "platform/store/StoreSignature.h"
#include "services/PurchaseFulfilment.h"
#include "tests/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::LocalPurchaseResult;
using platform::LocalStore;
using platform::StoreProduct;
using platform::StoreTransaction;

// Within each product the id, name and title all differ, so a lookup or a metadata check that read
// the wrong field would show up in the assertions.
constexpr const char* kProducts = R"({"currency": "EUR", "products": [
  {"id": "mb.speed", "name": "Speed Up", "title": "Double Speed", "price": 1.99, "priceText": "1,99 €"},
  {"id": "mb.sack", "name": "Sack of Coins", "title": "Sack", "price": 0.99, "priceText": "0,99 €"}]})";

// Both lists belong to the fixture and not to a store, so they go on collecting across stores
// opened one after another in the same test. A test that reuses them clears them between its
// phases.
class LocalStoreTest : public servicestest::ServicesFixture {
 protected:
  // The products, key, pending file and listeners are in place before Initialize, because a store
  // that finds old transactions in the pending file delivers them within the next frames without a
  // further call. Two stores opened in one test share the same pending file, which is how the
  // redelivery tests hand a transaction from one run to the next.
  std::shared_ptr<LocalStore> Open() {
    auto store = std::make_shared<LocalStore>();
    EXPECT_TRUE(store->LoadProducts(kProducts));
    store->SetSigningKey("k");
    store->SetPendingFile(data / "store_pending.json");
    // A failure is flattened to "name: message", so one comparison covers the product, the reason
    // and the order of arrival.
    store->SetListeners(
        [this](const StoreProduct& p, const StoreTransaction& t) { completed.push_back({p.name, t}); },
        [this](const StoreProduct& p, const std::string& m) { failed.push_back(p.name + ": " + m); });
    store->Initialize();
    return store;
  }
  // The tests count sixty steps to a second: 30 steps fall short of the store's one-second delay
  // and 70 go past it.
  void Frames(int n) { engine_->StepFrames(n); }
  std::vector<std::pair<std::string, StoreTransaction>> completed;
  std::vector<std::string> failed;
};

// Loading the products is not enough to sell them: the lookup by name gives null until Initialize
// has run, then finds the same product by its exact name.
TEST_F(LocalStoreTest, SellsItsProductsOnlyOnceInitialised) {
  auto store = std::make_shared<LocalStore>();
  ASSERT_TRUE(store->LoadProducts(kProducts));
  EXPECT_FALSE(store->IsInitialized());
  EXPECT_EQ(store->ProductByName("Speed Up"), nullptr);
  store->Initialize();
  ASSERT_NE(store->ProductByName("Speed Up"), nullptr);
  EXPECT_EQ(store->ProductByName("Speed Up")->id, "mb.speed");
  EXPECT_EQ(store->ProductById("mb.sack")->name, "Sack of Coins");
  EXPECT_EQ(store->ProductByName("Speed Up "), nullptr) << "names match exactly";
  const auto m = store->Metadata("Speed Up");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->localizedTitle, "Double Speed");
  EXPECT_EQ(m->localizedPriceString, "1,99 €");
  EXPECT_EQ(m->isoCurrencyCode, "EUR");
  EXPECT_DOUBLE_EQ(m->localizedPrice, 1.99);
  // Built empty it is the release build's store: never initialised.
  LocalStore empty;
  empty.Initialize();
  EXPECT_FALSE(empty.IsInitialized());
}

// Scripted results are used up in order, one per purchase. The first three purchases therefore end
// as declined, cancelled and, with the script empty, the default success.
TEST_F(LocalStoreTest, APurchaseEndsASecondLaterInUnscaledTimeWithTheScriptedResult) {
  auto store = Open();
  engine::Time::SetTimeScale(0.0f);  // a paused game still buys
  store->Script({LocalPurchaseResult::Kind::Failure, "card declined"});
  store->Script({LocalPurchaseResult::Kind::Cancel, ""});
  const StoreProduct speed = *store->ProductByName("Speed Up");
  // The three purchases start in the same frame and overlap, so the checks below also show that
  // waiting purchases keep their order.
  for (int i = 0; i < 3; ++i) store->Purchase(speed);
  Frames(30);
  EXPECT_TRUE(failed.empty() && completed.empty()) << "nothing before a second";
  // With the 30 steps before, 70 have now run, which takes the purchases past the second.
  Frames(40);
  // A cancellation comes through the failure listener too, with the text "cancelled" supplied by
  // the store, as the scripted message was empty.
  EXPECT_THAT(failed, ::testing::ElementsAre("Speed Up: card declined", "Speed Up: cancelled"));
  ASSERT_EQ(completed.size(), 1u);
  const StoreTransaction& t = completed[0].second;
  EXPECT_EQ(t.productId, "mb.speed");
  // The signature depends on the key given in Open: the same transaction verifies under "k" and
  // fails under another key.
  EXPECT_TRUE(platform::VerifyTransaction("k", t));
  EXPECT_FALSE(platform::VerifyTransaction("other key", t));
  // The list records attempts, not sales: three entries although one purchase completed.
  EXPECT_THAT(store->purchased, ::testing::ElementsAre("mb.speed", "mb.speed", "mb.speed"));
  // A default outcome (a run's switch) takes every purchase nothing was scripted for.
  failed.clear();
  completed.clear();
  // The scripted success is taken before the default, so of the next three purchases the first
  // completes and the other two are cancelled.
  store->SetDefaultResult({LocalPurchaseResult::Kind::Cancel, ""});
  store->Script({LocalPurchaseResult::Kind::Success, ""});
  for (int i = 0; i < 3; ++i) store->Purchase(speed);
  Frames(70);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_THAT(failed, ::testing::ElementsAre("Speed Up: cancelled", "Speed Up: cancelled"));
  // The time scale is set through a static call and outlives this store, so it is put back for the
  // tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

// Three stores in turn share one pending file: the first leaves a transaction in it, the second
// delivers and acknowledges it, and the third must find nothing.
TEST_F(LocalStoreTest, AnUnacknowledgedTransactionComesAgainFromTheNextStoreUntilAcknowledged) {
  {
    // The inner block holds the only reference to this store, so leaving it destroys the store,
    // while its transaction stays in the fixture's list.
    auto store = Open();
    store->Purchase(*store->ProductByName("Sack of Coins"));
    Frames(70);
    ASSERT_EQ(completed.size(), 1u);
  }  // the run ends before the acknowledgement
  const fs::path pending = data / "store_pending.json";
  struct stat st {};
  // lstat describes the path itself and does not follow a link. Masking with 0777 keeps the
  // permission bits, and 0600 means that just the owner may read or write the file.
  ASSERT_EQ(::lstat(pending.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Copied out before the list is cleared, to compare with what the next store delivers.
  const StoreTransaction first = completed[0].second;

  completed.clear();
  auto again = Open();
  // A redelivery does not wait out the purchase delay; two frames are enough.
  Frames(2);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].first, "Sack of Coins");
  // An equal id and signature show that the stored transaction came back as it was, not a new one
  // issued for the same product.
  EXPECT_EQ(completed[0].second.id, first.id);
  EXPECT_EQ(completed[0].second.signature, first.signature);
  again->Acknowledge(first.id);
  EXPECT_EQ(again->Pending().size(), 1u) << "the store takes it in a moment later";
  // Acknowledging only starts the removal, so the transaction stays pending until the delay has
  // passed.
  Frames(70);
  EXPECT_TRUE(again->Pending().empty());

  completed.clear();
  // This store knows only what is in the file, so its silence shows that the acknowledgement
  // reached the disk and not just the memory of the store before it.
  auto third = Open();
  Frames(2);
  EXPECT_TRUE(completed.empty());
}

TEST_F(LocalStoreTest, RefusesProductAndPendingFilesItCannotTrust) {
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"not JSON", "{"},
      {"no list", R"({"products": 3})"},
      {"a product without a name", R"({"products": [{"id": "a"}]})"},
      {"an empty id", R"({"products": [{"id": "", "name": "A"}]})"},
      {"a negative price", R"({"products": [{"id": "a", "name": "A", "price": -1}]})"},
      {"an id twice", R"({"products": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})"},
      {"a long name", R"({"products": [{"id": "a", "name": ")" + std::string(300, 'x') + R"("}]})"},
      {"too deep", std::string(100, '[') + std::string(100, ']')},
  };
  // A refused file must return false, give a reason and leave the store unable to initialise. Each
  // row gets a store of its own, so nothing carries over from the row before.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    LocalStore store;
    std::string error;
    EXPECT_FALSE(store.LoadProducts(r.text, &error));
    EXPECT_FALSE(error.empty());
    store.Initialize();
    EXPECT_FALSE(store.IsInitialized());
  }
  // A pending file that is a link is not followed; a broken one is refused and nothing is delivered.
  fs::create_symlink(data / "elsewhere.json", data / "store_pending.json");
  auto store = Open();
  Frames(2);
  EXPECT_TRUE(completed.empty());
  // This removes the link itself, not its target, so the write below creates a plain file at that
  // path.
  fs::remove(data / "store_pending.json");
  // This text is valid JSON, but the id is a number and the other fields are absent, so it is the
  // content that gets refused and not the syntax.
  std::ofstream(data / "store_pending.json") << R"({"transactions": [{"id": 5}]})";
  auto next = Open();
  Frames(2);
  EXPECT_TRUE(completed.empty());
}

// The shipped store file sells every product the purchase handler knows by name, and each artifact
// product's id has a catalogue entry whose types its id spells.
TEST_F(LocalStoreTest, TheShippedStoreAndCatalogueAgree) {
  auto store = std::make_shared<LocalStore>();
  std::string error;
  ASSERT_TRUE(store->LoadProductsFile(fs::path(MB_SOURCE_DIR) / "resources/LocalStore.json", &error)) << error;
  store->Initialize();
  IAPConfigAsset* catalogue = engine::Resources::Load<IAPConfigAsset>("IAPConfiguration");
  ASSERT_NE(catalogue, nullptr);

  // Sixteen names are listed and the loop adds "Popup Pack 1" to "Popup Pack 9", 25 in total.
  // Names match exactly, so a changed space or capital in the store file fails here.
  std::vector<std::string> names = {"Sack of Coins", "Bag of Coins", "Barrel of Coins", "Start Pack", "Super Pack",
                                    "Promotion Pack 1", "Promotion Pack 2", "Promotion Pack 3", "Secret Promo Pack 1",
                                    "Secret Promo Pack 2", "Pack of 10 Treasure Chests", "Pack 5 Pandora Box",
                                    "Disable Ads", "Speed Up", "Buy Tournament Turn", "Chronos Artifacts Pack"};
  for (int i = 1; i <= 9; ++i) names.push_back("Popup Pack " + std::to_string(i));
  for (const std::string& n : names) EXPECT_NE(store->ProductByName(n), nullptr) << n;
  const StoreProduct* chronosPack = store->ProductByName("Chronos Artifacts Pack");
  ASSERT_NE(chronosPack, nullptr);
  EXPECT_EQ(catalogue->GetItem(chronosPack->id).Rewards().Items().size(), 6u);

  const auto& artifactNames = PurchaseFulfilment::ArtifactProductNames();
  ASSERT_EQ(artifactNames.size(), 60u);
  std::set<int> artifacts;
  // The types are worked out again from the ids on a copy, leaving the loaded catalogue as the
  // other side of the comparison in the loop.
  IAPConfigAsset parsed = *catalogue;
  EXPECT_EQ(parsed.ParseTypeFromProductId(), 60);
  for (const std::string& n : artifactNames) {
    // The quotes make a leading or trailing space in a name visible in the failure message.
    SCOPED_TRACE("'" + n + "'");
    const StoreProduct* p = store->ProductByName(n);
    ASSERT_NE(p, nullptr);
    const ArtifactIAPItem entry = catalogue->GetArtifactItem(p->id);
    ASSERT_TRUE(entry.CanPurchase());
    const ArtifactIAPItem fromId = parsed.GetArtifactItem(p->id);
    EXPECT_EQ(entry.ArtifactType(), fromId.ArtifactType());
    EXPECT_EQ(entry.UnitType(), fromId.UnitType());
    EXPECT_EQ(entry.TroopCloth(), fromId.TroopCloth());
    // The way back must hold as well: the unit and cloth of an entry lead to the same product id.
    EXPECT_EQ(catalogue->GetArtifactItem(entry.UnitType(), entry.TroopCloth()).ProductId(), p->id);
    // A set drops duplicates, so reaching 60 below proves that no two products share an artifact
    // type.
    artifacts.insert(static_cast<int>(entry.ArtifactType()));
  }
  EXPECT_EQ(artifacts.size(), 60u) << "each product sells its own artifact";
  // A combination or id that is not in the catalogue yields an empty item to be tested, not an
  // error.
  EXPECT_FALSE(catalogue->GetArtifactItem(UnitType::Hunter, TroopClothSets::Demeter).CanPurchase());
  EXPECT_FALSE(catalogue->GetItem("no.such.product").ProductId().size());
}

}  // namespace
