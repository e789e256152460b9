// The chest menus' purchases and labels without their templates: the pandora box's daily allowance,
// the tournament chest's crystal price and horse skins, the star chest, the count label at 0, and the
// shop's rows for owned switches and purchase limits.
#include <gtest/gtest.h>

#include <memory>

#include "abilities/ArtifactType.h"
#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/ConvertData.h"
#include "data/ItemType.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/assets/IAPConfigAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/EventDispatcher.h"
#include "liveops/EventService.h"
#include "platform/store/FakeStore.h"
#include "screens/chests/CharViewChestZone.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/PanelPandoraChest.h"
#include "screens/chests/PanelTournamentChest.h"
#include "screens/chests/TreasureAmountText.h"
#include "screens/chests/TreasureChestButton.h"
#include "screens/shop/PopupShop.h"
#include "services/GameIAP.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class ChestMenusTest : public screenstest::ScreensFixture {
 protected:
  // The tests write to the returned asset, and the menu is expected to see the change, so both
  // must get the same object from BaseData.
  static ChestConfigAsset* Config() {
    return BaseData::Instance().GetDataFromResources<ChestConfigAsset>(PathObjectConstants::GetChestConfiguration(), true);
  }
};

TEST_F(ChestMenusTest, SinglePandoraBoxesStopAtTheDailyAllowanceAndNeedTheirCoins) {
  PanelPandoraChest* menu = engine::GameObject::Create("PanelPandoraChest")->AddComponent<PanelPandoraChest>();
  Step();
  ChestConfigAsset* config = Config();
  ASSERT_NE(config, nullptr);
  // The shipped price is in crystals; a coin price is checked the same way.
  config->pandoraOnePrice = BaseItem(0, 40, static_cast<int>(ItemType::Coin));
  // BaseItem takes id, quantity and item type in that order, so the price read back here is 40.
  const int price = config->pandoraOnePrice.quantity;
  PlayerRoammingData& save = Record();
  save.ChestRoammingData().SetNumberBuyPandoraRemain(3);
  // Money for five boxes against an allowance of three means only the allowance can stop the
  // fourth click: 200 coins less 3 × 40 leaves 80, which is price * 2.
  save.SetMoney(price * 5);
  const int boxes = save.PandoraChest();
  for (int i = 0; i < 4; ++i) menu->OnClickBuyOne();
  EXPECT_EQ(save.ChestRoammingData().NumberBuyPandoraRemain(), 0);
  EXPECT_EQ(save.PandoraChest(), boxes + 3 * config->pandoraOneReward.quantity) << "the fourth is past the allowance";
  EXPECT_EQ(save.Money(), price * 2);

  // The case is now reversed: one purchase is allowed but the money is one coin short. A refused
  // purchase must touch neither the allowance nor the coins.
  save.ChestRoammingData().SetNumberBuyPandoraRemain(1);
  save.SetMoney(price - 1);
  menu->OnClickBuyOne();
  EXPECT_EQ(save.ChestRoammingData().NumberBuyPandoraRemain(), 1) << "too few coins buy nothing";
  EXPECT_EQ(save.Money(), price - 1);

  // The menu has to read the price at the click, since it changes here after the panel was set up.
  // The one allowed purchase is still unspent from the refused coin click, is kept through the
  // refusal at 29 crystals and is used up at 30.
  config->pandoraOnePrice = BaseItem(0, 30, static_cast<int>(ItemType::Crystal));
  save.SetCrystal(29);
  menu->OnClickBuyOne();
  EXPECT_EQ(save.Crystal(), 29) << "29 crystals do not pay 30";
  save.SetCrystal(30);
  menu->OnClickBuyOne();
  EXPECT_EQ(save.Crystal(), 0);
  EXPECT_EQ(save.ChestRoammingData().NumberBuyPandoraRemain(), 0);
  // Without this, a later test in the same process could be handed the 30 crystal price instead of
  // the shipped one.
  BaseData::Instance().ClearCache();  // the asset was changed
}

TEST_F(ChestMenusTest, TournamentChestsCostTheirCrystalsAndANewHorseSkinGoesOntoTheHorse) {
  PanelTournamentChest* menu = engine::GameObject::Create("PanelTournamentChest")->AddComponent<PanelTournamentChest>();
  Step();
  ChestConfigAsset* config = Config();
  ASSERT_NE(config, nullptr);
  PlayerRoammingData& save = Record();
  // Exactly one price is given, so the first click tests the boundary and leaves 0 crystals for
  // the second to be refused. The chest count is compared without a starting value, so the record
  // must begin with no tournament chests.
  save.SetCrystal(config->priceTournamentChest);
  menu->OnClickBuy();
  EXPECT_EQ(save.Crystal(), 0) << "the exact price is enough";
  EXPECT_EQ(save.TournamentChest(), config->amountTournamentChestOneBuy);
  menu->OnClickBuy();
  EXPECT_EQ(save.TournamentChest(), config->amountTournamentChestOneBuy) << "no crystals, no chests";

  const BaseItem skin(static_cast<int>(ArtifactType::HorseIron), 1, static_cast<int>(ItemType::Artifact));
  const GodEquipmentAsset* equipment =
      BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  ASSERT_NE(equipment, nullptr);
  // The conversion depends on what the save already owns, so the same reward is converted before
  // and after the unlock: first it stays an artifact, then it turns into coins. Swapping these
  // steps would lose the first case.
  EXPECT_EQ(ChestRules::ConvertTournamentReward(skin, save, *equipment).ItemType(), ItemType::Artifact);
  DataUtility::TourV2UnlockHorse(ArtifactType::HorseIron, "test");
  const BaseItem owned = ChestRules::ConvertTournamentReward(skin, save, *equipment);
  EXPECT_EQ(owned.ItemType(), ItemType::Coin);
  // The expected amount goes through the same helper, so this pins the share of 0.07 of the
  // horse's price and not how the helper arrives at whole coins.
  EXPECT_EQ(owned.quantity, ChestRules::ConvertToCoins(equipment->GetHorsePrice(skin.id), 0.07f));
}

TEST_F(ChestMenusTest, StarsBeyondTheThresholdGiveOneChestPerClick) {
  engine::GameObject* go = engine::GameObject::Create("StarChest");
  TreasureChestButton* star = go->AddComponent<TreasureChestButton>();
  engine::Text* progress = Child(go, "Stars")->AddComponent<engine::Text>();
  star->textStarProg = progress;
  Step();
  PlayerRoammingData& save = Record();
  // With a threshold of 10, 25 stars are worth two chests and a remainder: 25, 15, 5. Starting
  // above two thresholds shows that a click takes only 10 stars and does not cash in all of them.
  save.SetTreasureChestStarPoint(25);
  const int chests = save.TreasureChest();
  // The stars were changed directly in the save, so the label is refreshed by hand before it is
  // read. After the clicks it has to be current without such a call.
  star->UpdateUI();
  EXPECT_EQ(progress->text(), "25/10");
  star->OnClick();
  EXPECT_EQ(save.TreasureChestStarPoint(), 15);
  star->OnClick();
  EXPECT_EQ(save.TreasureChestStarPoint(), 5);
  EXPECT_EQ(save.TreasureChest(), chests + 2);
  star->OnClick();
  EXPECT_EQ(save.TreasureChestStarPoint(), 5) << "below the threshold a click opens the menu instead";
  EXPECT_EQ(progress->text(), "5/10");
}

TEST_F(ChestMenusTest, ACountLabelAndItsBadgeFadeOutAtZeroAndComeBackAtOne) {
  engine::GameObject* badgeGo = engine::GameObject::Create("Badge");
  engine::Image* badge = badgeGo->AddComponent<engine::Image>();
  // A tint other than white is needed here: a fade that overwrote the whole colour instead of the
  // alpha would go unnoticed on a white badge.
  badge->SetColor(engine::Color(0.7f, 0.2f, 0.2f, 1.0f));
  // The label is a child of the badge image, and the count component sits on the label's own
  // object. Fading the badge therefore means reaching the parent's image.
  engine::GameObject* labelGo = Child(badgeGo, "Text");
  engine::Text* label = labelGo->AddComponent<engine::Text>();
  Record().SetTreasureChest(1);
  labelGo->AddComponent<TreasureAmountText>();
  Step();
  EXPECT_EQ(label->text(), "1");
  EXPECT_FLOAT_EQ(badge->color().a, 1.0f);
  EXPECT_FLOAT_EQ(badge->color().r, 0.7f) << "the badge keeps its colour, or the white count would not show";
  EXPECT_FLOAT_EQ(badge->color().g, 0.2f);
  // No Step or refresh follows the setter, so the label and the badge must react within the call
  // itself. The text still becomes "0"; only the alpha hides it.
  Record().SetTreasureChest(0);
  EXPECT_EQ(label->text(), "0");
  EXPECT_FLOAT_EQ(label->color().a, 0.0f);
  EXPECT_FLOAT_EQ(badge->color().a, 0.0f);
  Record().SetTreasureChest(1);
  EXPECT_FLOAT_EQ(badge->color().a, 1.0f);
  EXPECT_FLOAT_EQ(badge->color().r, 0.7f);
  EXPECT_FLOAT_EQ(label->color().a, 1.0f);
}

TEST_F(ChestMenusTest, ShopRowsShowPricesOwnedSwitchesAsPurchasedAndHideRowsPastTheirLimit) {
  auto store = std::make_shared<platform::FakeStore>();
  const auto* catalogue =
      BaseData::Instance().GetDataFromResources<IAPConfigAsset>(PathObjectConstants::GetIAPData(), true);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_GE(catalogue->items.size(), 3u);
  for (const IAPItem& item : catalogue->items) {
    store->AddProduct(item.productId, item.name);
    // Prices are keyed by the item's name, not by its product id, while AddProduct takes both.
    store->prices[item.name] = "1,00 €";
  }
  store->initialized = true;
  // GameIAP is a shared singleton, so the store put in here is taken out again at the end of the
  // test.
  GameIAP::Instance().SetBackend(store);

  engine::GameObject* root = engine::GameObject::Create("PopupShop");
  PopupShop* shop = root->AddComponent<PopupShop>();
  engine::GameObject* items = Child(root, "Items");
  shop->itemsParent = items->transform();
  // Rows are made in catalogue order, one per item, because rowOf finds a row by using the item's
  // index as the child index. The object and child names matter too: the lookups below use the
  // path "Button-Buy/Label".
  for (size_t i = 0; i < catalogue->items.size(); ++i) {
    engine::GameObject* row = Child(items, ("Row" + std::to_string(i)).c_str());
    Child(row, "Text-Caption")->AddComponent<engine::Text>();
    engine::GameObject* buy = Child(row, "Button-Buy");
    buy->AddComponent<engine::Button>();
    Child(buy, "Label")->AddComponent<engine::Text>();
  }
  // This extra child comes after the rows, so the indexes of the rows still match the catalogue.
  Child(items, "End");
  Step();
  // Gives nullptr for a name the catalogue lacks, which is why the result is asserted before use.
  auto rowOf = [&](const std::string& name) -> engine::GameObject* {
    for (size_t i = 0; i < catalogue->items.size(); ++i)
      if (catalogue->items[i].name == name) return items->transform()->GetChild(static_cast<int>(i))->gameObject();
    return nullptr;
  };
  auto label = [](engine::GameObject* row) {
    return row->transform()->Find("Button-Buy/Label")->gameObject()->GetComponent<engine::Text>()->text();
  };
  engine::GameObject* ads = rowOf("Disable Ads");
  ASSERT_NE(ads, nullptr);
  shop->RefreshListUI();
  EXPECT_EQ(label(ads), "1,00 €");
  // Ownership comes from this setting alone; no purchase id is recorded for the item. The row must
  // then change its label and also stop its button from being clicked.
  Record().Setting().SetIsRemovedAds(true);
  shop->RefreshListUI();
  EXPECT_EQ(label(ads), "PURCHASED");
  EXPECT_FALSE(ads->transform()->Find("Button-Buy")->gameObject()->GetComponent<engine::Button>()->interactable());

  // The loop has no break, so the last limited item wins. "Disable Ads" is left out because its
  // row has already been switched to the purchased state above.
  const IAPItem* limited = nullptr;
  for (const IAPItem& item : catalogue->items)
    if (item.limitNumberPurchase > 0 && item.name != "Disable Ads") limited = &item;
  ASSERT_NE(limited, nullptr);
  engine::GameObject* row = rowOf(limited->name);
  EXPECT_TRUE(row->activeSelf());
  // Each purchase adds the same id once more, so a limit of 2 needs two entries before the row
  // hides.
  for (int i = 0; i < limited->limitNumberPurchase; ++i) Record().Iap().AddPurchasedId(limited->productId);
  shop->RefreshListUI();
  EXPECT_FALSE(row->activeSelf()) << "bought up to its limit";
  GameIAP::Instance().SetBackend(nullptr);
}

TEST_F(ChestMenusTest, TheShippedShopOffersNoPurchaseRestore) {
  engine::GameObject* go = engine::Instantiate(engine::LoadPrefab("Screens/PopupShop"), nullptr, false);
  ASSERT_NE(go, nullptr);
  Step();
  PopupShop* shop = go->GetComponent<PopupShop>();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->buttonRestore.Get(), nullptr);
  // The button is hidden through its parent, so its own active flag may still be set. The next
  // check covers what the player sees, whichever object is switched off.
  EXPECT_FALSE(shop->buttonRestore->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(shop->buttonRestore->gameObject()->activeInHierarchy());
}

}  // namespace

namespace {

class ChestZoneTest : public screenstest::ScreensFixture {};

TEST_F(ChestZoneTest, AButtonShowsOnlyForAChestWhoseTableHoldsTheArtifactWithWeight) {
  const ArtifactType artifact = ArtifactType::DemeterBowman;
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(artifact);
  const UnitType unit = ConvertData::GetUnitTypeArtifact(artifact);
  // Builds the smallest possible table: one list holding one artifact, with point as its weight.
  // With 0 the artifact is listed but cannot be drawn, which separates being present from being
  // obtainable.
  auto table = [&](int point) {
    return ListListRandomItem(std::vector<ListRandomItem>{ListRandomItem(
        std::vector<RandomItem>{RandomItem(static_cast<int>(artifact), 1, ItemType::Artifact, point)}, 0)});
  };
  EXPECT_TRUE(CharViewChestZone::IsArtfactAvaiableInThisChest(set, unit, table(1)));
  EXPECT_FALSE(CharViewChestZone::IsArtfactAvaiableInThisChest(set, unit, table(0))) << "weight 0 never drops";
  // The unit and the table stay the same and only the cloth set differs, so a match on the unit
  // alone is not enough.
  EXPECT_FALSE(CharViewChestZone::IsArtfactAvaiableInThisChest(TroopClothSets::Ares, unit, table(1)));

  engine::GameObject* zoneGo = engine::GameObject::Create("ChestZone");
  CharViewChestZone* zone = zoneGo->AddComponent<CharViewChestZone>();
  ChestConfigAsset config;
  config.randomTreasureChests = table(1);
  config.randomPandoraChests = table(0);
  config.chrismasTreasureChests = table(5);  // never read by the zone
  // The zone keeps a plain pointer to this local, so config has to outlive every Refresh.
  zone->chestConfig = &config;
  for (int i = 0; i < 3; ++i) zone->chestButtons.emplace_back(Child(zoneGo, "Button")->AddComponent<engine::Button>());
  Step();
  // Starts at a kind other than the expected one, so the check after the click cannot pass unless
  // the callback ran.
  ChestType clicked = ChestType::Tournament;
  zone->Refresh(set, unit, [&](ChestType kind) { clicked = kind; });
  EXPECT_TRUE(zone->chestButtons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(zone->chestButtons[1]->gameObject()->activeSelf());
  EXPECT_FALSE(zone->chestButtons[2]->gameObject()->activeSelf());
  zone->chestButtons[0]->onClick.Invoke();
  EXPECT_EQ(clicked, ChestType::Treasure);
  // An empty callback will do here, as no button is clicked afterwards. When no chest qualifies,
  // the zone switches off its own object and not just the buttons.
  zone->Refresh(TroopClothSets::Ares, unit, {});
  EXPECT_FALSE(zoneGo->activeSelf()) << "no chest gives it: the zone hides";
}

}  // namespace

namespace {

class ChristmasEvent : public EventService {
 public:
  // Can be flipped while the service is installed, which lets one test cover both the closed and
  // the open event.
  bool open = false;
  bool IsOpenEvent(EventType type) const override { return open && type == EventType::Chrismas; }
};

class PandoraOpenTest : public screenstest::ScreensFixture {};

TEST_F(PandoraOpenTest, TheChristmasTableServesWhileTheEventIsOpenAndEachOpeningPostsTheBoxesLeft) {
  auto event = std::make_shared<ChristmasEvent>();
  EventService::Install(event);
  ChestConfigAsset config;
  // Addresses are compared because the tables of this fresh config are all empty, and comparing
  // contents could not tell them apart. PandoraTable must therefore return a reference into the
  // config and not a copy.
  EXPECT_EQ(&ChestRules::PandoraTable(config), &config.randomPandoraChests);
  event->open = true;
  EXPECT_EQ(&ChestRules::PandoraTable(config), &config.chrismasTreasureChests);
  EXPECT_EQ(ChestRules::PreviewTable(config, ChestType::Pandora), &config.randomPandoraChests)
      << "the preview keeps the pandora table";
  // Taken out before the panel is built, so the opening below runs without the Christmas event.
  EventService::Uninstall();

  engine::GameObject* root = engine::GameObject::Create("PanelPandoraChest");
  engine::GameObject* group = Child(root, "Result");
  group->SetActive(false);
  PanelPandoraChest* menu = root->AddComponent<PanelPandoraChest>();
  menu->itemsGroup = group;
  Step();
  // A count of boxes is never -1, so a 0 later proves that the event was posted.
  int left = -1;
  struct Listener : engine::Behaviour {};
  Listener* listener = root->AddComponent<Listener>();
  // The payload must hold exactly an int, or any_cast throws. The lambda refers to the local left,
  // so the listener has to be removed before the test returns, with the same owner and the same
  // "test" key.
  EventDispatcher::Instance().RegisterListener(EventID::OpenPandoraChest, listener, "test",
                                               [&](engine::Component*, const std::any& p) { left = std::any_cast<int>(p); });
  // With a single box the posted value shows the order: 0 means the box was taken off before the
  // event went out, while 1 would be the count from before the opening.
  Record().SetPandoraChest(1);
  menu->FillItems();
  EXPECT_EQ(left, 0) << "the last box posts 0";
  EXPECT_EQ(Record().PandoraChest(), 0);
  EXPECT_EQ(Record().ChestRoammingData().NumberOpenChestReceivePandora(), 0) << "boxes do not count toward the bonus";
  EventDispatcher::Instance().RemoveListener(EventID::OpenPandoraChest, listener, "test");
}

}  // namespace
