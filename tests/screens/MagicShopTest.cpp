// The magic shop's purchase: the exact price is enough and leaves no coins, the owned-count badge appears
// with the first copy, and too few coins buy nothing; every description carries its book's numbers.
#include <gtest/gtest.h>

#include "abilities/MagicBookType.h"
#include "battle/managers/UnitSheetLoader.h"
#include "core/GameLocalize.h"
#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/shop/PanelMagicShop.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Buys a magic book through the real shop panel and checks the money, the owned count and the
// labels, then compares the description of each listed book with expected text. The purchase test
// builds the rows by hand, with the child names the panel works with, and steps a frame before it
// selects and buys. Both tests read prices and books from the shipped asset, so they follow its
// data where they can and fail where a promised number changes.
class MagicShopTest : public screenstest::ScreensFixture {};

TEST_F(MagicShopTest, TheExactPriceBuysOneCopyAndShowsItsCountWhileTooFewCoinsBuyNothing) {
  engine::GameObject* root = engine::GameObject::Create("PanelMagicShop");
  PanelMagicShop* shop = root->AddComponent<PanelMagicShop>();
  engine::GameObject* quantity = nullptr;
  // Nine rows, one per book, with the row's place in the list as the book's index. Row 4's
  // quantity group is kept because its visibility is the badge under test.
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* row = Child(root, ("Book" + std::to_string(i)).c_str());
    shop->togglesItem.emplace_back(row->AddComponent<engine::Toggle>());
    Child(row, "Text - Cost")->AddComponent<engine::Text>();
    engine::GameObject* group = Child(row, "Quantity");
    Child(group, "Text - Quantity")->AddComponent<engine::Text>();
    if (i == 4) quantity = group;
  }
  Step();
  const auto* books =
      BaseData::Instance().GetDataFromResources<MagicBookAsset>(PathObjectConstants::GetMagicBookData(), true);
  ASSERT_NE(books, nullptr);
  const int price = books->GetItem(4).price;
  // A price of zero would let the second purchase succeed with an empty purse, and the last check
  // would prove nothing.
  ASSERT_GT(price, 0);
  PlayerRoammingData& save = Record();
  const int owned = save.GetQuantityMagicBook(MagicBookType::SpellOfHera);
  // The badge can only be seen to appear if the player starts with no copy.
  ASSERT_EQ(owned, 0) << "book 4 is not among a new player's books";
  shop->Select(4);
  EXPECT_FALSE(quantity->activeSelf());
  // Exactly the price: a purchase that demanded more than the price would fail here, and one that
  // charged wrongly would not leave 0.
  save.SetMoney(price);
  shop->OnClickBuy();
  EXPECT_EQ(save.Money(), 0);
  EXPECT_EQ(save.GetQuantityMagicBook(MagicBookType::SpellOfHera), 1);
  EXPECT_TRUE(quantity->activeSelf());
  EXPECT_EQ(root->transform()->Find("Book4/Text - Cost")->gameObject()->GetComponent<engine::Text>()->text(),
            std::to_string(price));
  // The purse now holds 0 and the price is above 0, so the click must leave the count at 1.
  shop->OnClickBuy();
  EXPECT_EQ(save.GetQuantityMagicBook(MagicBookType::SpellOfHera), 1) << "no coins, no book";
}

TEST_F(MagicShopTest, EachShippedDescriptionIsFilledFromItsBooksNumbers) {
  const auto* books =
      BaseData::Instance().GetDataFromResources<MagicBookAsset>(PathObjectConstants::GetMagicBookData(), true);
  ASSERT_NE(books, nullptr);
  // Formatted by the same function as game texts, so that the number is written the same way in
  // the expected text. A result of "0" would mean the template gave no damage, and the comparison
  // below would be worthless.
  const std::string hermesDamage =
      GameLocalize::StringFormat("{0}", UnitSheetLoader::LoadBattleStats("Hermes").attackDamage);
  ASSERT_NE(hermesDamage, "0");
  // The summons stay the book's duration (20 s as shipped), which the texts must show.
  const std::pair<int, std::string> cases[] = {
      {0, "run 50% faster for 10 s"},
      {1, "strike 30% harder for 10 s"},
      {2, "A rain of arrows falls upon the enemy."},
      {3, "strike 30% harder for 10 s"},
      {4, "strike 20% harder for 10 s"},
      {5, "beside you for 20 s. He strikes for " + hermesDamage + " damage and heals your troops every "},
      {6, "beside you for 20 s."},
      {7, "1 stone cyclops, 2 hoplites and 3 archers join your ranks for 20 s."},
      {8, "beside you for 20 s."},
  };
  for (const auto& [book, part] : cases) {
    // Each case holds only a part of the text, so the wording around it may change. A brace left
    // in the text means a placeholder was never filled.
    const std::string text = PanelMagicShop::GetDescription(books->GetItem(book));
    EXPECT_NE(text.find(part), std::string::npos) << book << ": " << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << book << ": " << text;
  }
  const std::string hermes = PanelMagicShop::GetDescription(books->GetItem(5));
  // The expected part for book 5 stops just before the cooldown's number, so this check covers it:
  // any interval passes except 0.
  EXPECT_EQ(hermes.find("every 0 s"), std::string::npos) << "the healing cooldown comes from Hermes' template";
}

}  // namespace
