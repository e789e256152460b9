// Chest openings: the coin conversion's rounding, owned and repeated artifacts turned into coins, and the
// treasure open step with its guard at 0 chests and the bonus pandora box of every tenth opening.
#include <gtest/gtest.h>

#include <any>
#include <map>

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "core/EventDispatcher.h"
#include "data/ConvertData.h"
#include "data/ItemType.h"
#include "data/UnitRoammingData.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/GameObject.h"
#include "screens/chests/ChestInsidePeekUI.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/PanelChest.h"
#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "abilities/MagicBookType.h"
#include "screens/chests/PanelTreasureChest.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

// The factors are not exact in binary: 0.15f lies slightly above 0.15, so 30 times it in double
// precision is about 4.5000002 and would round to 5. In single precision the product is exactly
// 4.5, a tie that goes to the even 4, and 150 ties at 22.5 and gives 22. The prices 50 and 250 tie
// at 7.5 and 37.5 and go up to 8 and 38, so truncating fails this table just as rounding halves up
// does.
TEST(ChestCoinTest, SinglePrecisionProductRoundsHalvesToEven) {
  struct Case {
    int price;
    float factor;
    int coins;
  } cases[] = {{30, 0.15f, 4}, {50, 0.15f, 8}, {150, 0.15f, 22}, {250, 0.15f, 38},
               {25, 0.10f, 2}, {50, 0.07f, 4}, {150, 0.07f, 10}, {0, 0.15f, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChestRules::ConvertToCoins(c.price, c.factor), c.coins) << c.price << " x " << c.factor;
}

class ChestOpenTest : public ScreensFixture {
 protected:
  // The three-argument BaseItem takes id, quantity and type in that order, and the artifact's enum
  // value is its id.
  static BaseItem Artifact(ArtifactType a) { return BaseItem(static_cast<int>(a), 1, static_cast<int>(ItemType::Artifact)); }
};

// ConvertRewards has two separate reasons to turn an artifact into coins: an earlier copy in the
// same draw, and a set the unit already owns. The first half tests repeats with nothing owned, the
// second tests ownership with a single entry that cannot be a repeat.
TEST_F(ChestOpenTest, RepeatedAndOwnedArtifactsBecomeCoinsWhileOthersStayAsDrawn) {
  GodEquipmentAsset equipment;
  const ArtifactType fresh = ArtifactType::DemeterHunter;
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(fresh);
  // Prices are kept by cloth set, so the artifact has to be mapped to its set first. The expected
  // coins are worked out from this price, which lets the asset's numbers change without breaking
  // the test.
  const int price = equipment.GetItem(set).price;
  const BaseItem coins(0, 300, static_cast<int>(ItemType::Coin));
  // Coin entries sit between the copies so that a conversion which merged, dropped or reordered
  // entries would show up as a wrong size or a wrong type at some index.
  const std::vector<BaseItem> drawn{Artifact(fresh), coins, Artifact(fresh), coins, Artifact(fresh)};
  const std::vector<BaseItem> got = ChestRules::ConvertRewards(drawn, ChestRules::kTreasureCoinFactor, Record(), equipment);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].ItemType(), ItemType::Artifact) << "the first stays an artifact";
  EXPECT_EQ(got[1].quantity, 300);
  EXPECT_EQ(got[3].quantity, 300) << "two coin entries stay two rewards";
  // Indexes 2 and 4 are the second and third copies; both are paid, not just the first repeat. The
  // literal 0.15f also pins the value of kTreasureCoinFactor, which was passed in above.
  for (size_t i : {2u, 4u}) {
    EXPECT_EQ(got[i].ItemType(), ItemType::Coin);
    EXPECT_EQ(got[i].quantity, ChestRules::ConvertToCoins(price, 0.15f));
  }
  // Once the unit owns the set, the same draw gives coins at once.
  UnitRoammingData* unit = Record().GetUnitData(ConvertData::GetUnitTypeArtifact(fresh));
  ASSERT_NE(unit, nullptr);
  // The set is put straight into the unit's list, with no grant step in between. The check on the
  // next line proves that this list is what ownership is read from, so a failure further down lies
  // in the conversion.
  unit->unlockedCostumes.push_back(static_cast<int>(set));
  ASSERT_TRUE(unit->IsUnclockedCloth(set));
  const std::vector<BaseItem> owned = ChestRules::ConvertRewards({Artifact(fresh)}, 0.10f, Record(), equipment);
  EXPECT_EQ(owned.at(0).ItemType(), ItemType::Coin);
}

// FillItems is called four times, and two of the calls must do nothing: the first because there
// are no chests, the third because the result group is still showing.
TEST_F(ChestOpenTest, OpeningConsumesOneChestPostsTheCountLeftAndEveryTenthGivesAPandoraBox) {
  engine::GameObject* root = engine::GameObject::Create("PanelTreasureChest");
  engine::GameObject* group = Child(root, "Result");
  // The group's active state tells FillItems whether a result is already on show, so it has to
  // start hidden or the first real opening would be skipped.
  group->SetActive(false);
  PanelTreasureChest* menu = root->AddComponent<PanelTreasureChest>();
  menu->itemsGroup = group;
  Step();
  PlayerRoammingData& save = Record();
  // No opening can leave -1 chests, so this start value cannot pass for a posted count.
  int lastLeft = -1, events = 0;
  // An empty behaviour is enough here: it serves as the owner under which the callback is
  // registered and later removed.
  struct Listener : engine::Behaviour {};
  Listener* listener = root->AddComponent<Listener>();
  // The callback holds references to locals of this test, so it must be removed before they go out
  // of scope. The payload has to be a plain int, because any_cast throws on any other type.
  EventDispatcher::Instance().RegisterListener(EventID::OpenTreasureChest, listener, "test",
                                               [&](engine::Component*, const std::any& p) {
                                                 ++events;
                                                 lastLeft = std::any_cast<int>(p);
                                               });

  menu->FillItems();
  EXPECT_EQ(events, 0) << "no chest: nothing is drawn, granted or posted";
  EXPECT_EQ(save.TreasureChest(), 0);
  EXPECT_FALSE(group->activeSelf());

  save.SetTreasureChest(10);
  // Starting at 8, the next opening brings the counter to 9 and the one after it to 10, so both
  // sides of the bonus limit are seen with two openings.
  save.ChestRoammingData().SetNumberOpenChestReceivePandora(8);
  const int pandora = save.PandoraChest();
  menu->FillItems();
  EXPECT_EQ(save.TreasureChest(), 9);
  EXPECT_EQ(lastLeft, 9);
  EXPECT_EQ(save.PandoraChest(), pandora) << "the ninth opening gives no box";
  // The group is still active from the previous call, so neither a chest nor a step of the counter
  // may be used up.
  menu->FillItems();
  EXPECT_EQ(save.TreasureChest(), 9) << "one opening fills its result once";
  // Hiding the group by hand stands for dismissing the result and lets the next call open again.
  group->SetActive(false);
  menu->FillItems();
  EXPECT_EQ(save.TreasureChest(), 8);
  EXPECT_EQ(save.PandoraChest(), pandora + 1) << "the tenth gives the bonus box";
  // The counter starts over from 0 with the bonus, so the next box is ten openings away.
  EXPECT_EQ(save.ChestRoammingData().NumberOpenChestReceivePandora(), 0);
  EXPECT_EQ(events, 2);
  EventDispatcher::Instance().RemoveListener(EventID::OpenTreasureChest, listener, "test");
}

}  // namespace

namespace {

TEST(ChestPeekTest, EachDistinctRewardIsListedOnceAtItsLastPlaceWithItsLastRarity) {
  auto entry = [](int id, int quantity, ItemType type, ChestRareType rare) {
    return RandomItem(id, quantity, type, 1, rare);
  };
  // Read in order, the table is coins 100, artifact 7, book 2, coins 300, artifact 7, book 3.
  // Dropping the earlier copy of each repeated reward leaves book 2, coins 300, artifact 7 with
  // Rare3, book 3. The coin entries differ in quantity, which shows that quantity does not make a
  // reward distinct.
  ListListRandomItem table(std::vector<ListRandomItem>{ListRandomItem(std::vector<RandomItem>{entry(0, 100, ItemType::Coin, ChestRareType::Rare0),
                                            entry(7, 1, ItemType::Artifact, ChestRareType::Rare1),
                                            entry(2, 1, ItemType::MagicBook, ChestRareType::Rare0)},
                                           5),
                            ListRandomItem(std::vector<RandomItem>{entry(0, 300, ItemType::Coin, ChestRareType::Rare0),
                                            entry(7, 1, ItemType::Artifact, ChestRareType::Rare3),
                                            entry(3, 1, ItemType::MagicBook, ChestRareType::Rare0)},
                                           1)});
  const std::vector<RandomItem> got = ChestInsidePeekUI::Classify(table);
  ASSERT_EQ(got.size(), 4u) << "two coin entries are one coin icon; books 2 and 3 differ";
  EXPECT_EQ(got[0].id, 2);
  EXPECT_EQ(got[1].quantity, 300) << "the later coin entry stays";
  EXPECT_EQ(got[2].id, 7);
  EXPECT_EQ(got[2].rareType, ChestRareType::Rare3) << "the artifact takes its later rarity";
  EXPECT_EQ(got[3].id, 3);
}

}  // namespace

namespace {

class OlderChestTest : public ScreensFixture {};

// This panel shares the chest count with the treasure menu but leaves the pandora counter alone,
// and it pays 0.25 of the price for an owned set.
TEST_F(OlderChestTest, AnOpeningConsumesAChestWithoutTouchingTheBonusCounterAndOwnedSetsPayAQuarter) {
  engine::GameObject* root = engine::GameObject::Create("PanelChest");
  engine::GameObject* group = Child(root, "Result");
  group->SetActive(false);
  PanelChest* panel = root->AddComponent<PanelChest>();
  panel->itemsGroup = group;
  Step();
  PlayerRoammingData& save = Record();
  save.SetTreasureChest(2);
  const int money = save.Money();
  // The panel is built in code with no roll set up, so this isolates the cost of an opening: one
  // chest goes even though no reward comes back.
  panel->FillItems();
  EXPECT_EQ(save.TreasureChest(), 1);
  EXPECT_EQ(save.Money(), money) << "without a roll configured nothing is given";
  EXPECT_EQ(save.ChestRoammingData().NumberOpenChestReceivePandora(), 0);

  // Demeter is owned by no unit of a new player: the first grant unlocks it, the second pays coins.
  UnitRoammingData* hunter = save.GetUnitData(UnitType::Hunter);
  ASSERT_NE(hunter, nullptr);
  ASSERT_FALSE(hunter->IsUnclockedCloth(TroopClothSets::Demeter));
  // Calling ApplyRewards directly gives a known list in place of a random draw. Money must rise by
  // exactly 40, which also shows that a first grant of the set pays no coins on top.
  panel->ApplyRewards({{TreasureItems::DemeterHunter, 1}, {TreasureItems::Coins, 40}, {TreasureItems::SpellOfHera, 2}});
  EXPECT_TRUE(hunter->IsUnclockedCloth(TroopClothSets::Demeter));
  EXPECT_EQ(save.Money(), money + 40);
  EXPECT_EQ(save.GetQuantityMagicBook(MagicBookType::SpellOfHera), 2);
  // The expected price is read from the game's own resources, so the last check follows the
  // configured price.
  const auto* shipped =
      BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  ASSERT_NE(shipped, nullptr);
  panel->ApplyRewards({{TreasureItems::DemeterHunter, 1}});
  EXPECT_EQ(save.Money(), money + 40 + ChestRules::ConvertToCoins(shipped->GetItem(TroopClothSets::Demeter).price, 0.25f));
}

// The shipped tournament table: every entry can be drawn, every owned artifact or horse skin pays coins,
// the horse view finds the chest, and each rarity row of every chest's preview fits its nine places.
TEST_F(ChestOpenTest, TheShippedTournamentTableGivesCoinsForEveryOwnedPieceAndHoldsTheHorseSkins) {
  auto* config =
      BaseData::Instance().GetDataFromResources<ChestConfigAsset>(PathObjectConstants::GetChestConfiguration(), true);
  const auto* shipped =
      BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
  ASSERT_NE(config, nullptr);
  ASSERT_NE(shipped, nullptr);
  int horseSkins = 0;
  for (const ListRandomItem& group : config->TournamentChests().Items()) {
    EXPECT_GT(group.point, 0);
    for (const RandomItem& entry : group.Items()) {
      EXPECT_GT(entry.Point(), 0) << entry.id;
      EXPECT_GT(entry.quantity, 0) << entry.id;
      // The checks above hold for all reward types; what follows concerns pieces that can be owned
      // and therefore need a coin value.
      if (entry.type != static_cast<int>(ItemType::Artifact)) continue;
      const auto artifact = static_cast<ArtifactType>(entry.id);
      // Horse skins have to be told apart first, since their price comes from a list indexed from
      // kFirstHorseSkin and not from a cloth set.
      if (ChestRules::IsHorseSkin(entry)) {
        ++horseSkins;
        // The cast turns a negative index into a huge one, so this single comparison guards both
        // ends of the list before the next line reads it.
        ASSERT_LT(static_cast<size_t>(entry.id - ChestRules::kFirstHorseSkin), shipped->HorsePrice().size());
        EXPECT_GT(ChestRules::ConvertToCoins(shipped->HorsePrice()[entry.id - ChestRules::kFirstHorseSkin],
                                             ChestRules::kTournamentCoinFactor), 0) << entry.id;
      } else {
        EXPECT_NE(ConvertData::GetUnitTypeArtifact(artifact), UnitType::TavrinHorse) << entry.id;
        const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(artifact);
        // A small price can vanish in the rounding: at a factor of 0.10, a price of 5 gives 0.5,
        // which goes to the even 0.
        EXPECT_GT(ChestRules::ConvertToCoins(shipped->GetItem(set).price, ChestRules::kTournamentCoinFactor), 0)
            << "an owned piece of set " << static_cast<int>(set) << " would pay nothing";
      }
    }
  }
  // Without a horse skin in the table, the branch above would never run and its checks would pass
  // unseen.
  EXPECT_GE(horseSkins, 1);
  for (ChestType kind : {ChestType::Treasure, ChestType::Pandora, ChestType::Tournament}) {
    ListListRandomItem* table = ChestRules::PreviewTable(*config, kind);
    ASSERT_NE(table, nullptr);
    std::map<int, int> perRarity;
    // Counting happens after Classify, so a reward found in several groups takes one place, in the
    // row of its last rarity.
    for (const RandomItem& entry : ChestInsidePeekUI::Classify(*table)) ++perRarity[static_cast<int>(entry.RareType())];
    for (const auto& [rarity, count] : perRarity)
      EXPECT_LE(count, 9) << "chest " << static_cast<int>(kind) << ", rarity " << rarity;
  }
}

}  // namespace

