// The Olympus menu's entries: one per stage, the coins left and the count-down to the refill, the refill
// once the window has ended, and an entry that had no coins when the menu was made stays unselectable.
#include <string>

#include "core/GameLocalize.h"
#include "core/TimeManager.h"
#include "data/MapUserRomaingData.h"
#include "data/SaveClock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/localisation/Localization.h"
#include "screens/PanelOlympus.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

class OlympusMenuTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    GameLocalize::Service().SetCurrentLanguage("English");
    SetClock(13, 10, 0);
    SaveClock::SetClocks(&clock, nullptr);
  }
  void TearDown() override {
    GameLocalize::Service().SetCurrentLanguage("English");
    SaveClock::SetClocks(nullptr, nullptr);
    ScreensFixture::TearDown();
  }
  void SetClock(int h, int m, int s) { clock.Setup(DateTime::FromCalendar(2024, 3, 5, h, m, s), false, 86400); }

  // The menu with its entry template, made (and enabled) now.
  PanelOlympus* Build() {
    engine::GameObject* go = engine::GameObject::Create("Olympus");
    go->SetActive(false);
    auto* menu = go->AddComponent<PanelOlympus>();
    engine::GameObject* list = engine::GameObject::Create("Entries");
    list->transform()->SetParent(go->transform(), false);
    engine::GameObject* entry = engine::GameObject::Create("Entry");
    entry->transform()->SetParent(list->transform(), false);
    menu->prototypeEntryButton = engine::Handle<engine::Button>(entry->AddComponent<engine::Button>());
    for (const char* name : {"Image - Icon", "Text - Description", "Text - Coin", "Text - Cooldown"}) {
      engine::GameObject* child = engine::GameObject::Create(name);
      child->transform()->SetParent(entry->transform(), false);
      if (std::string(name) == "Image - Icon") child->AddComponent<engine::Image>();
      else child->AddComponent<engine::Text>();
    }
    go->SetActive(true);
    Step();
    return menu;
  }
  static engine::Text* Label(PanelOlympus* menu, int stage, const char* name) {
    return menu->items[static_cast<size_t>(stage)]->transform()->Find(name)->gameObject()->GetComponent<engine::Text>();
  }

  TimeManager clock;
};

TEST_F(OlympusMenuTest, AnEmptiedCapCountsDownToTheEndOfItsWindowAndRefillsThere) {
  // The shipped stages pay 60, 90 and 120 a day; stage 1 was emptied at 13:10 (window 12:00).
  PanelOlympus::SetMaxCoinDrop(1, 0);
  PanelOlympus::SetMaxCoinDrop(2, 20);
  PanelOlympus* menu = Build();
  ASSERT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(Label(menu, 0, "Text - Description")->text(), "Challenge of Hermes");
  EXPECT_EQ(Label(menu, 0, "Text - Coin")->text(), "Max reward: 60");
  EXPECT_FALSE(Label(menu, 0, "Text - Cooldown")->gameObject()->activeSelf()) << "a full cap";
  EXPECT_EQ(Label(menu, 1, "Text - Cooldown")->text(), "RESET IN: 02:50:00");
  EXPECT_TRUE(Label(menu, 2, "Text - Cooldown")->gameObject()->activeSelf()) << "a part taken counts down too";
  EXPECT_TRUE(menu->items[0]->interactable());
  EXPECT_FALSE(menu->items[1]->interactable());

  // At 16:00 the tick refills both to their full cap; the emptied entry stays unselectable in this menu.
  SetClock(16, 0, 0);
  menu->RefreshEntries();
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(1), 90);
  EXPECT_EQ(PanelOlympus::GetMaxCoinDrop(2), 120);
  menu->RefreshEntries();
  EXPECT_EQ(Label(menu, 1, "Text - Coin")->text(), "Max reward: 90");
  EXPECT_FALSE(Label(menu, 1, "Text - Cooldown")->gameObject()->activeSelf());
  EXPECT_FALSE(menu->items[1]->interactable());
}

TEST_F(OlympusMenuTest, TheStampSurvivesALanguageSwitch) {
  PanelOlympus::SetMaxCoinDrop(0, 10);
  const std::string stamp = engine::PlayerPrefs::GetString("OLYMPUS_LASTDAY_0");
  GameLocalize::Service().SetCurrentLanguage("French");
  EXPECT_EQ(PanelOlympus::GetOlympusLastDay(0), DateTime::FromCalendar(2024, 3, 5, 12, 0, 0));
  PanelOlympus* menu = Build();
  EXPECT_EQ(Label(menu, 0, "Text - Cooldown")->text(), "RENOUVELÉ DANS: 02:50:00");
  EXPECT_EQ(Label(menu, 0, "Text - Coin")->text(), "Gain max: 10");
  EXPECT_EQ(engine::PlayerPrefs::GetString("OLYMPUS_LASTDAY_0"), stamp);
}

}  // namespace
}  // namespace screenstest
