// The currency labels and the item views: the coin label changes when the flying coins have landed, the
// others at once; an item view's quantity, badge and dimming follow the item's type and quantity.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/common/BasicItemUI.h"
#include "screens/common/CoinText.h"
#include "screens/common/CrystalSyncText.h"
#include "screens/common/ExpSyncText.h"
#include "screens/common/UISmallIcon.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

class CurrencyLabelsTest : public ScreensFixture {
 protected:
  // The label component is added last, when the Text it writes to is already on the object. The
  // Text is returned because the tests judge a label by what it displays.
  template <class Label>
  engine::Text* MakeLabel(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    engine::Text* text = go->AddComponent<engine::Text>();
    go->AddComponent<Label>();
    return text;
  }
};

TEST_F(CurrencyLabelsTest, TheCoinLabelKeepsTheOldAmountUntilTheFlyingCoinsHaveLanded) {
  // The effect rig is what gives the coin label something to wait for; the next test leaves it
  // out.
  EffectRig rig = MakeEffects();
  Record().SetMoney(100);
  engine::Text* coins = MakeLabel<CoinText>("Coins");
  Step(8);  // the first refresh comes 0.1 s after the label is enabled
  ASSERT_EQ(coins->text(), "100");

  // The amount changes before the effect is emitted, so the label cannot simply show a change the
  // moment it hears of it: it has to allow for a flight that starts just afterwards.
  Record().SetMoney(250);
  rig.fx->EmitCoinEarn(150);
  int frames = 0;
  // The old amount is checked on each frame of the flight, and the counter ends the loop after 200
  // frames if the effect does not stop.
  while (rig.fx->IsCoinEarnPlaying() && frames++ < 200) {
    EXPECT_EQ(coins->text(), "100");
    Step();
  }
  Step();
  EXPECT_EQ(coins->text(), "250") << "shown once the coins are gone";

  // Two quick changes during one flight: the last amount stays.
  Record().SetMoney(300);
  rig.fx->EmitCoinEarn(50);
  Step(3);
  // The second change arrives three frames into the first flight. An update still waiting with 300
  // must not overwrite 420 when it finishes late.
  Record().SetMoney(420);
  rig.fx->EmitCoinEarn(120);
  Step(2 * kFramesPerSecond);
  EXPECT_EQ(coins->text(), "420");
}

TEST_F(CurrencyLabelsTest, WithoutARendererTheCoinLabelAndTheOthersShowAChangeAtOnce) {
  engine::Text* coins = MakeLabel<CoinText>("Coins");
  engine::Text* exp = MakeLabel<ExpSyncText>("Exp");
  engine::Text* crystals = MakeLabel<CrystalSyncText>("Crystals");
  // The delayed first refresh is let through beforehand, so the checks below see the reaction to a
  // change and not that refresh.
  Step(8);
  Record().SetMoney(77);
  Record().SetExp(12);
  Record().SetCrystal(5);
  // There is no Step between the change and this check: these labels update within the setter call
  // itself.
  EXPECT_EQ(exp->text(), "12");
  EXPECT_EQ(crystals->text(), "5");
  Step(2);  // the coin label waits one frame for an effect that may start
  EXPECT_EQ(coins->text(), "77");

  // A disabled label does not follow; enabled again, it catches up.
  exp->gameObject()->SetActive(false);
  Record().SetExp(40);
  EXPECT_EQ(exp->text(), "12");
  exp->gameObject()->SetActive(true);
  // Enabling brings back the delayed first refresh, hence the same eight frames as at the start.
  Step(8);
  EXPECT_EQ(exp->text(), "40");
}

class ItemViewTest : public ScreensFixture {
 protected:
  // The views are wired by hand with just the parts they write to, so no prefab is needed. The
  // base SetUp runs first because the objects are created in the world it prepares.
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Item");
    auto part = [&](const char* name) {
      engine::GameObject* go = Child(root, name);
      go->AddComponent<engine::RectTransform>();
      return go;
    };
    view = root->AddComponent<BasicItemUI>();
    view->icon = part("Icon")->AddComponent<engine::Image>();
    view->quantityLb = part("Quantity")->AddComponent<engine::Text>();
    view->imageClassType = part("Badge")->AddComponent<engine::Image>();
    engine::GameObject* smallRoot = engine::GameObject::Create("Small");
    small = smallRoot->AddComponent<UISmallIcon>();
    small->icon = Child(smallRoot, "Icon")->AddComponent<engine::Image>();
    small->quantityLb = Child(smallRoot, "Quantity")->AddComponent<engine::Text>();
  }
  BasicItemUI* view = nullptr;
  UISmallIcon* small = nullptr;
};

TEST_F(ItemViewTest, QuantityLabelAndBadgeFollowTheItemType) {
  const auto artifact = [](int id) { return BaseItem(id, 1, static_cast<int>(ItemType::Artifact)); };
  // The two-argument BaseItem takes quantity and type, while the artifact helper sets an id. Zero
  // and negative quantities are still written to the label, but its object is hidden; for
  // artifacts it is the reverse, with an empty text on an active object.
  const struct {
    BaseItem item;
    std::string text;
    bool quantityShown, badgeShown;
    std::string badge, icon;
  } cases[] = {
      {BaseItem(250, ItemType::Coin), "250", true, false, "", "Icons/icon_artifacts_coin"},
      {BaseItem(0, ItemType::Coin), "0", false, false, "", "Icons/icon_artifacts_coin"},
      {BaseItem(-3, ItemType::Exp), "-3", false, false, "", "Icons/icon_exp"},
      {BaseItem(4, ItemType::Crystal), "4", true, false, "", "Icons/icon_reward_crystal"},
      {artifact(24), "", true, true, "Icons/icon_classtype/sr", "Icons/icon_artifacts/icon_artifacts_hades_hunter"},
      {artifact(66), "", true, true, "Icons/icon_classtype/hot", "Icons/icon_artifacts/icon_artifacts_halloween_hunter"},
      {artifact(1003), "", true, true, "Icons/icon_classtype/new", "Icons/icon_artifacts/icon_artifacts_egypt_hoplite"},
      // A set without a badge hides it.
      {artifact(3), "", true, false, "", "Icons/icon_artifacts/icon_artifacts_demeter_hoplite"},
      {BaseItem(1, ItemType::RemoveAds), "", true, false, "", "Icons/no_ads"},
      {BaseItem(1, ItemType::SpeedUpBattle), "", true, false, "", "Icons/speed_x2"},
  };
  for (const auto& c : cases) {
    // One view goes through all the cases, so each call must also clear what the last one left:
    // artifact 3 follows artifact 1003 and has to hide the badge that one showed.
    view->SetData(c.item);
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(view->quantityLb->text(), c.text);
    EXPECT_EQ(view->quantityLb->gameObject()->activeSelf(), c.quantityShown);
    EXPECT_EQ(view->imageClassType->gameObject()->activeSelf(), c.badgeShown);
    // The path is compared only for a visible badge; what a hidden one still holds does not
    // matter.
    if (c.badgeShown) { EXPECT_EQ(view->imageClassType->spritePath(), c.badge); }
    EXPECT_EQ(view->icon->spritePath(), c.icon);
    EXPECT_NE(view->icon->sprite(), nullptr) << "the icon exists in the resources";
    if (c.badgeShown) { EXPECT_NE(view->imageClassType->sprite(), nullptr); }
  }

  // The small view shows every quantity, an artifact's too.
  small->SetData(artifact(24));
  // The same artifact gives an empty text in the large view, so the two views must not share that
  // rule.
  EXPECT_EQ(small->quantityLb->text(), "1");
  EXPECT_TRUE(small->quantityLb->gameObject()->activeSelf());
  small->SetData(BaseItem(0, ItemType::Coin));
  EXPECT_FALSE(small->quantityLb->gameObject()->activeSelf());
  EXPECT_NE(small->icon->sprite(), nullptr);
}

TEST_F(ItemViewTest, FadingDimsItemsThePlayerHasNoneOfAndAnonymousHidesWhatItIs) {
  // Only a quantity of exactly 0 dims the item; -1 keeps full alpha. Having 3 come after 0 also
  // proves that the dimming is taken back on a reused view.
  const struct {
    int quantity;
    float alpha;
  } cases[] = {{0, 0.25f}, {3, 1.0f}, {-1, 1.0f}};
  for (const auto& c : cases) {
    view->SetData(BaseItem(24, c.quantity, static_cast<int>(ItemType::Artifact)));
    view->TourV2RefreshFade();
    EXPECT_FLOAT_EQ(view->icon->color().a, c.alpha) << c.quantity;
    EXPECT_FLOAT_EQ(view->imageClassType->color().a, c.alpha) << c.quantity;
  }
  view->SetData(BaseItem(24, 2, static_cast<int>(ItemType::Artifact)));
  // The anonymous look changes only what is displayed, so code that reads Item() afterwards still
  // gets the real reward.
  view->TourV2SetAnonymous();
  EXPECT_FALSE(view->imageClassType->gameObject()->activeSelf());
  EXPECT_FALSE(view->quantityLb->gameObject()->activeSelf());
  EXPECT_EQ(view->icon->spritePath(), "Icons/icon_artifacts_random");
  EXPECT_NE(view->icon->sprite(), nullptr);
  EXPECT_EQ(view->Item().Quantity(), 2) << "the item stays until the next SetData";
}

}  // namespace
}  // namespace screenstest
