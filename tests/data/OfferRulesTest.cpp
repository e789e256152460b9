// The promotion screens' purchase checks: what may still be bought, gift placeholders, chosen gifts
// and whether an offer may open.
#include <functional>
#include <string>

#include "core/GameLocalize.h"
#include "data/DataUtility.h"
#include "liveops/PopupPromoItem.h"
#include "liveops/PopupPromoService.h"
#include "platform/store/FakeStore.h"
#include "services/GameIAP.h"
#include "tests/data/SaveTestFixture.h"

namespace {

// Exercises DataUtility's CanPurchase, CheckSelectedGift, CalculateGifts and CanOpen against the
// player record, the promotion service and a GameIAP backed by a fake store. The tests change the
// record or an offer, then ask the check again. PopupPromoService and GameIAP are process-wide, so
// the fixture resets them around each test and the big case table resets them between cases too.
// The second fixture builds on this one and adds a small scene, because the gift notice can only
// be observed where dialogs can open.
class OfferRulesTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the lines below rely on the save environment it prepares.
    SaveFixture::SetUp();
    PopupPromoService::Instance().Reset();
    GameIAP::Instance().SetBackend(store);
    // The version cases sit on both sides of this number: an offer requiring 20 opens, one
    // requiring 21 does not.
    if (GameSetup* setup = GameSetup::Instance()) setup->SetGameVersion(20);
  }
  // Undoes SetUp in reverse, the base fixture last. GameIAP outlives the test, so its backend is
  // cleared; otherwise it would go on holding this test's fake store.
  void TearDown() override {
    PopupPromoService::Instance().Reset();
    GameIAP::Instance().SetBackend(nullptr);
    SaveFixture::TearDown();
  }

 public:
  // Reached by the case table's set-up steps.
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }
  // Time cases are written as offsets from this clock, so they hold whatever it reads. The
  // hour-window cases are not: they count on the fixture's clock standing at 10 o'clock.
  int64_t Now() const { return localClock.NowInSeconds(); }

  // An offer sold for crystals that opens as it is.
  static PopupPromoItem OpenOffer() {
    PopupPromoItem promo;
    promo.SetPopupKey("popup_pack_1");
    // A crystal price means no store product is involved, so the offer opens even while the fake
    // store is uninitialised.
    promo.spendItem = BaseItem(10, ItemType::Crystal);
    // RemoveAds is in the list on purpose: it can be owned only once, which lets a case close the
    // offer by marking it owned.
    promo.items = std::vector<BaseItem>{BaseItem(500, ItemType::Coin), BaseItem(ItemType::RemoveAds)};
    return promo;
  }

  // googletest builds a new fixture object per test, so each test gets its own store. Within the
  // case table one store serves every case and has to be put back by hand.
  std::shared_ptr<platform::FakeStore> store = std::make_shared<platform::FakeStore>();
};

TEST_F(OfferRulesTest, WhatMayStillBeBought) {
  PlayerRoammingData& record = Record();
  const BaseItem swordAchlys(7, 1, ItemType::Artifact);   // SwordMan: unlocked for a new player
  const BaseItem bowAchlys(8, 1, ItemType::Artifact);     // Bowman: still locked
  const BaseItem horseIron(79, 1, ItemType::Artifact);
  EXPECT_TRUE(DataUtility::CanPurchase(swordAchlys));
  // Not owning an artifact is not enough: its troop must be unlocked as well, which is why 7
  // passes and 8 fails for a new player.
  EXPECT_FALSE(DataUtility::CanPurchase(bowAchlys));
  EXPECT_TRUE(DataUtility::CanPurchase(horseIron));
  EXPECT_TRUE(DataUtility::CanPurchase(BaseItem(ItemType::SpeedUpBattle)));
  EXPECT_TRUE(DataUtility::CanPurchase(BaseItem(ItemType::RemoveAds)));

  // From here the same items are granted as a purchase would grant them, and the questions above
  // are asked again.
  DataUtility::AddData(swordAchlys, "iap_purchased", false);
  DataUtility::AddData(horseIron, "iap_purchased", false);
  DataUtility::AddData(BaseItem(ItemType::SpeedUpBattle), "iap_purchased", false);
  DataUtility::AddData(BaseItem(ItemType::RemoveAds), "iap_purchased", false);
  EXPECT_FALSE(DataUtility::CanPurchase(swordAchlys));
  EXPECT_FALSE(DataUtility::CanPurchase(horseIron));
  // Ownership is tracked per artifact: holding 79 does not stop 80 from being sold.
  EXPECT_TRUE(DataUtility::CanPurchase(BaseItem(80, 1, ItemType::Artifact)));
  EXPECT_FALSE(DataUtility::CanPurchase(BaseItem(ItemType::SpeedUpBattle)));
  EXPECT_FALSE(DataUtility::CanPurchase(BaseItem(ItemType::RemoveAds)));
  // Coins can be bought again and again, unlike the two switches, which count as owned after one
  // purchase.
  EXPECT_TRUE(DataUtility::CanPurchase(BaseItem(1000, ItemType::Coin)));

  const std::vector<BaseItem> mixed{BaseItem(10, ItemType::Coin), BaseItem(ItemType::RemoveAds)};
  // One item that may no longer be bought blocks the whole list, even though the coins beside it
  // are still for sale.
  EXPECT_FALSE(DataUtility::CanPurchase(&mixed));
  // The cast selects the list overload, as a bare nullptr does not name one. A null list holds
  // nothing that could block a purchase, so it passes.
  EXPECT_TRUE(DataUtility::CanPurchase(static_cast<const std::vector<BaseItem>*>(nullptr)));
  // Taking the flag back makes the same list buyable, which shows that RemoveAds alone was
  // blocking it.
  record.Setting().SetIsRemovedAds(false);
  EXPECT_TRUE(DataUtility::CanPurchase(&mixed));
}

TEST_F(OfferRulesTest, GiftPlaceholdersMustBeChosen) {
  // The returned reference is dropped; the call is there so that the player record is loaded
  // before the checks run.
  Record();
  const std::vector<BaseItem> rewards{BaseItem(10, ItemType::Coin), BaseItem(0, 1, ItemType::PopupPromoSelect),
                                      BaseItem(ItemType::RemoveAds)};
  // No gift has been chosen since the service was reset, so the single placeholder at index 1
  // fails the list although its neighbours are ordinary items. The second argument asks for the
  // on-screen notice and does not change the answer.
  EXPECT_FALSE(DataUtility::CheckSelectedGift(&rewards, true));
  EXPECT_FALSE(DataUtility::CheckSelectedGift(rewards[1], false));
  EXPECT_TRUE(DataUtility::CheckSelectedGift(rewards[0], true));
  EXPECT_TRUE(DataUtility::CheckSelectedGift(static_cast<const std::vector<BaseItem>*>(nullptr), true));
  const std::vector<BaseItem> plain{BaseItem(10, ItemType::Coin)};
  EXPECT_TRUE(DataUtility::CheckSelectedGift(&plain, true));
}

TEST_F(OfferRulesTest, ChosenGiftsReplacePlaceholdersWhileTheyMayBeBought) {
  PlayerRoammingData& record = Record();
  PopupPromoService& promos = PopupPromoService::Instance();
  const BaseItem slot(0, 1, ItemType::PopupPromoSelect);
  const std::vector<BaseItem> gifts{BaseItem(10, ItemType::Coin), slot, slot, slot};
  // The number is the slot the choice belongs to: 1 fills gifts[1] and 2 fills gifts[2], while
  // slot 3 is left without a choice.
  promos.SetGiftSelected(ItemType::PopupPromoSelect, 1, BaseItem(ItemType::RemoveAds));
  promos.SetGiftSelected(ItemType::PopupPromoSelect, 2, BaseItem(7, 1, ItemType::Artifact));
  // Unlocked after it was chosen, so the choice for slot 2 was valid when made and is stale by the
  // time the gifts are worked out.
  record.UnlockArtifact(static_cast<ArtifactType>(7), "test", false);

  const std::vector<BaseItem> out = DataUtility::CalculateGifts(gifts);
  // The result keeps one entry per input entry, so a slot that cannot be filled stays as a
  // placeholder instead of shifting the ones after it. Asserted, because the indexing below needs
  // four entries.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].IsSame(&gifts[0]));
  EXPECT_EQ(out[1].ItemType(), ItemType::RemoveAds);
  EXPECT_EQ(out[2].ItemType(), ItemType::PopupPromoSelect);  // already owned: dropped from the choices
  EXPECT_EQ(out[3].ItemType(), ItemType::PopupPromoSelect);  // never chosen
  // Working out the gifts also has a side effect: the stale choice is removed from the service,
  // while the usable one for slot 1 remains.
  EXPECT_FALSE(promos.GetGiftSelected(ItemType::PopupPromoSelect, 2).has_value());
  EXPECT_TRUE(promos.GetGiftSelected(ItemType::PopupPromoSelect, 1).has_value());
  EXPECT_EQ(gifts[1].ItemType(), ItemType::PopupPromoSelect);
}

// Each case starts from an offer that opens and alters only what its rule needs, so a wrong answer
// points at that rule. Limits are tested on both sides of their edge where that matters.
TEST_F(OfferRulesTest, OfferOpensOnlyWithinEveryLimit) {
  struct Case {
    const char* name;
    // Receives the offer to alter and the fixture, through which a case reaches the record, the
    // clock and the store.
    std::function<void(PopupPromoItem&, OfferRulesTest&)> change;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"as it is", [](PopupPromoItem&, OfferRulesTest&) {}, true},
      {"version met", [](PopupPromoItem& p, OfferRulesTest&) { p.requireVersionCode = 20; }, true},
      {"version above the game's", [](PopupPromoItem& p, OfferRulesTest&) { p.requireVersionCode = 21; }, false},
      {"bought today up to the limit",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         p.limitNumberBuyPerDay = 2;
         // Lets the offer show again after a purchase, so the bought-before rule cannot be what
         // closes it. The daily count decides: 2 bought against a limit of 2 is closed, 1 against
         // 2 in the next case is open.
         p.showAfterPurchased = 1;
         t.Record().Iap().SetPurchaseNumberInDay(p.PopupKey(), 2);
       },
       false},
      {"bought today below the limit",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         p.limitNumberBuyPerDay = 2;
         p.showAfterPurchased = 1;
         t.Record().Iap().SetPurchaseNumberInDay(p.PopupKey(), 1);
       },
       true},
      {"ends in an hour", [](PopupPromoItem& p, OfferRulesTest& t) { p.timeEndSecs = t.Now() + 3600; }, true},
      {"ended a second ago", [](PopupPromoItem& p, OfferRulesTest& t) { p.timeEndSecs = t.Now() - 1; }, false},
      {"ends now", [](PopupPromoItem& p, OfferRulesTest& t) { p.timeEndSecs = t.Now(); }, false},
      {"window ends at this hour",
       [](PopupPromoItem& p, OfferRulesTest&) {
         p.hourStartInDay = 8;
         // The clock is at 10, so the end hour itself still counts as inside the window.
         p.hourEndInDay = 10;
       },
       true},
      {"window starts at this hour",
       [](PopupPromoItem& p, OfferRulesTest&) {
         // The start hour is inside too: a window of 10 to 12 is open at 10, while 11 to 20 below
         // is still closed.
         p.hourStartInDay = 10;
         p.hourEndInDay = 12;
       },
       true},
      {"window later today",
       [](PopupPromoItem& p, OfferRulesTest&) {
         p.hourStartInDay = 11;
         p.hourEndInDay = 20;
       },
       false},
      {"no window when it starts at midnight",
       [](PopupPromoItem& p, OfferRulesTest&) {
         // At 10 o'clock a window of 0 to 5 would be closed if it were applied; a start of 0
         // switches the hour check off, so the offer opens.
         p.hourStartInDay = 0;
         p.hourEndInDay = 5;
       },
       true},
      {"shown up to the run's limit",
       [](PopupPromoItem& p, OfferRulesTest&) {
         p.limitNumberShowPerPlay = 2;
         // Showings are counted in the service under the popup key. Two of two allowed closes the
         // offer; one of two, in the next case, leaves it open.
         PopupPromoService::Instance().AddNumberShow(p.PopupKey());
         PopupPromoService::Instance().AddNumberShow(p.PopupKey());
       },
       false},
      {"shown below the run's limit",
       [](PopupPromoItem& p, OfferRulesTest&) {
         p.limitNumberShowPerPlay = 2;
         PopupPromoService::Instance().AddNumberShow(p.PopupKey());
       },
       true},
      {"hidden until later",
       [](PopupPromoItem& p, OfferRulesTest& t) { PopupPromoService::SetHiddenUntil(p.PopupKey(), t.Now() + 60); },
       false},
      {"hidden until earlier",
       [](PopupPromoItem& p, OfferRulesTest& t) { PopupPromoService::SetHiddenUntil(p.PopupKey(), t.Now() - 60); },
       true},
      {"nothing to spend nor a product", [](PopupPromoItem& p, OfferRulesTest&) { p.spendItem.reset(); }, false},
      {"a spend of zero", [](PopupPromoItem& p, OfferRulesTest&) { p.spendItem->quantity = 0; }, false},
      {"no items", [](PopupPromoItem& p, OfferRulesTest&) { p.items.reset(); }, false},
      {"an item no longer for sale",
       [](PopupPromoItem&, OfferRulesTest& t) { t.Record().Setting().SetIsRemovedAds(true); }, false},
      {"bought before",
       [](PopupPromoItem& p, OfferRulesTest& t) { t.Record().Iap().AddPurchasedId(p.PopupKey()); }, false},
      {"bought before, shown after purchase",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         // Same purchase as the case before; this flag alone turns the answer from closed to open.
         p.showAfterPurchased = 1;
         t.Record().Iap().AddPurchasedId(p.PopupKey());
       },
       true},
      {"a product, store not initialised",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         p.productId = "popup_pack_1";
         // The product is known here, so only the store's missing initialisation can refuse it.
         t.store->AddProduct("popup_pack_1");
       },
       false},
      {"a product the store does not know",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         // The crystal price is still set, yet the offer stays closed: once a product id is given,
         // the store has to know it.
         p.productId = "popup_pack_1";
         t.store->initialized = true;
       },
       false},
      {"a product the store knows",
       [](PopupPromoItem& p, OfferRulesTest& t) {
         p.productId = "popup_pack_1";
         // With the crystal price gone, the known product is by itself enough of a way to pay.
         p.spendItem.reset();
         t.store->initialized = true;
         t.store->AddProduct("popup_pack_1");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh player; the pending save of the last one must not outlive it.
    AutoSaveData::ClearStack();
    // Drops the loaded record so that the next case does not go on with the previous player's
    // purchases and flags.
    DataUtility::Unload();
    engine::PlayerPrefs::Reset();
    // Showing counts and chosen gifts would otherwise carry over and close a later offer that uses
    // the same popup key.
    PopupPromoService::Instance().Reset();
    store->initialized = false;
    store->ClearProducts();
    PopupPromoItem promo = OpenOffer();
    // Runs after all the resets and before the question, since some cases write to the record, the
    // service or the store instead of the offer.
    c.change(promo, *this);
    EXPECT_EQ(DataUtility::CanOpen(promo), c.opens);
  }
}

// With no backend set, GameIAP answers false both in general and for a product. An offer with a
// product id therefore stays closed, although the same offer opens at its crystal price.
TEST_F(OfferRulesTest, InterimStoreIsNeverInitialised) {
  GameIAP::Instance().SetBackend(nullptr);
  EXPECT_FALSE(GameIAP::Instance().IsInitialized());
  EXPECT_FALSE(GameIAP::Instance().IsInitialized("popup_pack_1"));
  PopupPromoItem promo = OpenOffer();
  promo.productId = "popup_pack_1";
  EXPECT_FALSE(DataUtility::CanOpen(promo));
}

}  // namespace

#include <fstream>
#include <sstream>

#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PopupMessage.h"
#include "core/screens/SetupSceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// With the shared dialogs in the scene, so the notice can be seen.
class OfferNoticeTest : public OfferRulesTest {
 protected:
  void SetUp() override {
    OfferRulesTest::SetUp();
    // The shipped prefab is copied into the test's resources, so the popup is built from the real
    // layout.
    std::ifstream shipped(std::string(MB_SOURCE_DIR) + "/resources/Screens/PopupMessage.prefab.json");
    std::stringstream text;
    text << shipped.rdbuf();
    WriteResource("Screens/PopupMessage.prefab.json", text.str());
    engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
    engine::GameObject* canvas = engine::GameObject::Create("SetupSceneManager");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    SetupSceneManager* setup = canvas->AddComponent<SetupSceneManager>();
    // The canvas, path and template are all filled in before Step runs the scene.
    setup->canvas = canvas->transform();
    setup->panelBaseData.path = "Screens/";
    // Path and template name together lead to Screens/PopupMessage, the prefab written above.
    setup->panelBaseData.dialogTemplates.push_back({PanelType::PopupMessage, "PopupMessage"});
    Step();
  }
};

TEST_F(OfferNoticeTest, AnUnchosenGiftShowsTheChooseNotice) {
  Record();
  const std::vector<BaseItem> rewards{BaseItem(10, ItemType::Coin), BaseItem(0, 1, ItemType::PopupPromoSelect)};
  // With false the check refuses silently. The Step that follows gives a popup the chance to
  // appear, so finding none means something.
  EXPECT_FALSE(DataUtility::CheckSelectedGift(&rewards, false));
  Step();
  EXPECT_EQ(PopupMessage::Instance(), nullptr);

  EXPECT_FALSE(DataUtility::CheckSelectedGift(&rewards, true));
  Step();
  PopupMessage* popup = PopupMessage::Instance();
  // Both pointers are asserted because the lines below go through them; a plain expectation would
  // carry on and dereference null.
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Data(), nullptr);
  EXPECT_EQ(popup->Data()->PopupMessageType(), PopupMessageType::Notice);
  EXPECT_EQ(popup->Data()->Title(), GameLocalize::GetText("ui/notice"));
  EXPECT_EQ(popup->Data()->Message(), GameLocalize::GetText("ui/notice_choose_gift"));
}

}  // namespace
