// The settings and profile screens without their templates: the name rule, the free then paid rename,
// the graphics level's store-once behaviour and the volumes applied on release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/GameAudioManager.h"
#include "data/DataUtility.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "screens/profile/PlayerNameRule.h"
#include "screens/profile/PopupAvatar.h"
#include "screens/profile/PopupEditName.h"
#include "screens/settings/MusicSetting.h"
#include "screens/settings/PanelGiftCode.h"
#include "screens/settings/PopupSetting.h"
#include "tests/screens/ScreensFixture.h"
#include "core/GameSetup.h"
#include "engine/core/Application.h"
#include "tournament/ServerFake.h"
#include "tournament/TourV2Service.h"
#include "tournament/TournamentManager.h"
#include "tournament/TournamentRoamingData.h"

namespace {

using screenstest::kDt;
using screenstest::LogCapture;
using screenstest::ScreensFixture;

// Checks the name rule as a plain function, then drives the rename, avatar, graphics, version
// label, volume and gift-code logic on bare GameObjects. A typical test adds the component, wires
// its public references by hand, steps the engine, calls the method a button would call and reads
// the result back from the saved record. The record, the tournament manager and the PC switch are
// shared state, so a test sets the values it depends on before it acts. The template test stands
// apart: it runs a Python script and looks at its exit code.
TEST(PlayerNameRuleTest, AcceptsTrimmedNamesOfFourToSixteenCharactersWithoutMarkupOrControls) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"Abcd", "Abcd"},
      {"Abc", nullptr},
      {"  Abcd  ", "Abcd"},
      {"   Ab   ", nullptr},  // blanks do not count towards the length
      {"Abcdefghijklmnop", "Abcdefghijklmnop"},
      {"Abcdefghijklmnopq", nullptr},
      {"Hélène", "Hélène"},
      {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},  // 16 characters, 32 bytes
      {"<b>Boss</b>", nullptr},
      {"Boss>", nullptr},
      {"Bo\tss", nullptr},
      {"Bo\x7Fss", nullptr},
      {"Bo\xC2\x85ss", nullptr},  // a C1 control
      {"Bo\xC3ss", nullptr},      // broken UTF-8
      {"Bo\xC0\xAFss", nullptr},  // over-long form of '/'
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Length is judged after trimming and in characters, not bytes: "  Abcd  " is eight characters
    // typed but four kept, so it passes, while "   Ab   " keeps two and is refused.
    const std::optional<std::string> got = PlayerNameRule::Accept(c.typed);
    if (c.stored) {
      // This has to be the fatal form, because reading *got from an empty optional is undefined
      // behaviour.
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(*got, c.stored);
    } else {
      EXPECT_FALSE(got.has_value()) << c.typed;
    }
  }
}

class ProfileTest : public ScreensFixture {};

TEST_F(ProfileTest, TheFirstRenameIsFreeLaterOnesCostTheirPriceAndTooFewCoinsChangeNothing) {
  PopupEditName* popup = engine::GameObject::Create("PopupEditName")->AddComponent<PopupEditName>();
  // The price of a rename in coins. Starting from 100, the balance goes 100 (free), 100 (refused
  // name), 40 (paid), 40 (too poor).
  popup->quantity = 60;
  Step();
  PlayerRoammingData& save = Record();
  save.SetMoney(100);
  // The free rename hangs on this flag, so a record that was already renamed would shift each
  // balance checked below.
  ASSERT_FALSE(save.IsEditedName());

  popup->Confirm("  Ajax  ");
  EXPECT_EQ(save.PlayerNameCostume(), "Ajax");
  EXPECT_TRUE(save.IsEditedName());
  EXPECT_EQ(save.Money(), 100) << "the first rename is free";

  // The flag is set by now and 100 coins would cover the price, so an unchanged balance shows that
  // the name rule is applied before any charge.
  popup->Confirm("Abc");
  EXPECT_EQ(save.PlayerNameCostume(), "Ajax") << "a refused name changes nothing";
  EXPECT_EQ(save.Money(), 100);

  popup->Confirm("Hector");
  EXPECT_EQ(save.PlayerNameCostume(), "Hector");
  EXPECT_EQ(save.Money(), 40);

  // Eight plain letters satisfy the name rule, which leaves the balance as the one reason to
  // refuse.
  popup->Confirm("Achilles");
  EXPECT_EQ(save.PlayerNameCostume(), "Hector") << "40 coins do not pay 60";
  EXPECT_EQ(save.Money(), 40);
}

TEST_F(ProfileTest, ARenameReachesTheTournamentServerOnlyForARegisteredPlayerOnceTheTournamentIsReady) {
  ServerFake::ResetForTests();
  PopupEditName* popup = engine::GameObject::Create("PopupEditName")->AddComponent<PopupEditName>();
  // After the first case a rename is no longer free; a price of zero lets the later ones through
  // whatever the balance is.
  popup->quantity = 0;
  Step();
  TournamentManager& tournament = TournamentManager::Instance();
  struct Case {
    bool registered, ready;
    const char* name;
    int sent;
  };
  const Case cases[] = {{false, true, "Ajax", 0}, {true, false, "Hector", 0}, {true, true, "Achilles", 1}};
  for (const Case& c : cases) {
    Record().TournamentRoamingData().SetIsInitServer(c.registered);
    tournament.SetIsInitForTests(c.ready);
    // Created inside the loop so that each case counts its own log lines and not those of the case
    // before.
    LogCapture logs;
    popup->Confirm(c.name);
    // Waits for the fake server's full reply delay and five frames more, since the cast drops a
    // fraction of a frame. The two cases that expect no message need this wait too, or a late one
    // would go unseen.
    Step(static_cast<int>(ServerFake::kReplyDelay / kDt) + 5);
    EXPECT_EQ(logs.Count("update-name"), c.sent) << c.name;
    EXPECT_EQ(Record().PlayerNameCostume(), c.name) << "the local rename happens either way";
  }
  // The manager outlives this test, so the ready state must not carry over into the next one.
  tournament.SetIsInitForTests(false);
}

TEST_F(ProfileTest, PickingAnAvatarStoresItOnlyWhenItChanges) {
  engine::GameObject* root = engine::GameObject::Create("PopupAvatar");
  PopupAvatar* popup = root->AddComponent<PopupAvatar>();
  // Filled in the same order as the popup's own list, so position i in both is the avatar index
  // that gets stored.
  std::vector<AvatarItemUI*> cells;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* cell = Child(root, ("Avatar" + std::to_string(i)).c_str());
    AvatarItemUI* item = cell->AddComponent<AvatarItemUI>();
    item->selectedGo = Child(cell, "Image");
    popup->items.emplace_back(item);
    cells.push_back(item);
  }
  Step();
  popup->LoadData();
  EXPECT_TRUE(cells[0]->IsSelected());
  EXPECT_FALSE(cells[2]->IsSelected());
  cells[2]->OnClickBtn();
  EXPECT_EQ(Record().Setting().AvatarIndex(), 2);
  // The record is checked right after the click; the marks are read after a reload, which shows
  // that they follow the stored index.
  popup->LoadData();
  EXPECT_TRUE(cells[2]->IsSelected());
  EXPECT_FALSE(cells[0]->IsSelected());
}

TEST_F(ProfileTest, TheGraphicsLevelIsStoredOnceAndTheSameLevelDoesNothing) {
  engine::GameObject* root = engine::GameObject::Create("PopupSetting");
  PopupSetting* popup = root->AddComponent<PopupSetting>();
  std::vector<GraphicSettingItemUI*> levels;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = Child(root, ("Graphic" + std::to_string(i)).c_str());
    GraphicSettingItemUI* item = go->AddComponent<GraphicSettingItemUI>();
    item->selectedGo = Child(go, "Selected");
    popup->graphics.emplace_back(item);
    levels.push_back(item);
  }
  Step();
  // Written straight to the record, past the popup, so the marks can be right only if UpdateUI
  // reads the record again.
  Record().Setting().SetGraphicQuantity(2);
  popup->UpdateUI();
  EXPECT_TRUE(levels[2]->selectedGo->activeSelf());
  EXPECT_FALSE(levels[0]->selectedGo->activeSelf());
  popup->OnClickGraphicQuantityBtn(2);
  EXPECT_EQ(Record().Setting().GraphicQuantity(), 2);
  // No UpdateUI follows this press: the click itself must store the level and move the mark from 2
  // to 0.
  popup->OnClickGraphicQuantityBtn(0);
  EXPECT_EQ(Record().Setting().GraphicQuantity(), 0);
  EXPECT_TRUE(levels[0]->selectedGo->activeSelf());
  EXPECT_FALSE(levels[2]->selectedGo->activeSelf());
  // rfind with a start position of 0 can match at the very front or not at all, which makes it a
  // starts-with check.
  EXPECT_EQ(PopupSetting::VersionText().rfind("v", 0), 0u);
}

TEST_F(ProfileTest, TheVersionLabelEndsWithThePcTagOnThePcEditionElseWithTheEditionName) {
  const bool saved = TourV2Service::IsOnPC();
  // Built from the same sources as the label, in the form v, version, -b, build number and a dash,
  // so a version bump does not break the test.
  const std::string head = "v" + engine::Application::version() + "-b" + std::to_string(GameSetup::Instance()->GameVersion()) + "-";
  TourV2Service::SetIsOnPC(true);
  // Must run before the tag is changed below, as it checks the value that the settings came with.
  EXPECT_EQ(PopupSetting::VersionText(), head + "pc") << "the shipped settings' tag";
  GameSetup::Instance()->pcEditionTag = "PC-Store";
  EXPECT_EQ(PopupSetting::VersionText(), head + "pc-store") << "lower case";
  GameSetup::Instance()->pcEditionTag.clear();
  EXPECT_EQ(PopupSetting::VersionText(), head + "android") << "no tag configured";
  TourV2Service::SetIsOnPC(false);
  // A tag is set but the PC switch is off, so the tag alone must not change the label.
  GameSetup::Instance()->pcEditionTag = "pc";
  EXPECT_EQ(PopupSetting::VersionText(), head + "android");
  TourV2Service::SetIsOnPC(saved);
}

}  // namespace

namespace {

// The settings, profile, chest and shop templates are written by a script; a hand edit of a written file,
// or a layout change without a rerun, leaves the two apart.
TEST(ScreenTemplatesTest, CommittedTemplatesMatchTheirLayouts) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  // The single quotes keep a source path with spaces together as one shell argument.
  const std::string command = std::string("python3 '") + MB_SOURCE_DIR + "/tools/screens/make_screens.py' --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/screens/make_screens.py";
}

}  // namespace


namespace {

class VolumeTest : public screenstest::ScreensFixture {};

TEST_F(VolumeTest, ADraggedSliderChangesNothingUntilTheFingerLiftsThenOnlyTheFinalValueIsStored) {
  engine::GameObject* audioGo = engine::GameObject::Create("Audio");
  audioGo->AddComponent<GameAudioManager>();
  engine::GameObject* root = engine::GameObject::Create("Volumes");
  // Kept inactive while the sliders and the saved volumes are put in place, so that the component
  // finds both when it is switched on.
  root->SetActive(false);
  MusicSetting* volumes = root->AddComponent<MusicSetting>();
  engine::Slider* music = Child(root, "Music")->AddComponent<engine::Slider>();
  engine::Slider* sound = Child(root, "Sound")->AddComponent<engine::Slider>();
  volumes->musicSlider = music;
  volumes->soundSlider = sound;
  Record().Setting().SetMusicValue(1.0f);
  Record().Setting().SetSoundValue(0.8f);
  root->SetActive(true);
  Step();
  ASSERT_NE(GameAudioManager::Current(), nullptr);
  EXPECT_FLOAT_EQ(music->value(), 1.0f) << "the sliders start from the save";
  EXPECT_FLOAT_EQ(sound->value(), 0.8f);

  // The slider values are set by code below; this press is there so that the input reports a held
  // pointer while they change.
  engine::Input::Queue().PushPointer(engine::PointerEvent::kMouse, {10, 10}, engine::PointerKind::Down);
  Step();
  // An intermediate value that must never reach the record. The frames after it give a premature
  // store the chance to show.
  music->SetValue(0.5f);
  Step(3);
  music->SetValue(0.25f);
  Step(3);
  EXPECT_FLOAT_EQ(Record().Setting().MusicValue(), 1.0f) << "held: the playing volume stays";
  engine::Input::Queue().PushPointer(engine::PointerEvent::kMouse, {10, 10}, engine::PointerKind::Up);
  Step(3);
  EXPECT_FLOAT_EQ(Record().Setting().MusicValue(), 0.25f);
  EXPECT_FLOAT_EQ(GameAudioManager::Current()->BgMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Record().Setting().SoundValue(), 0.8f) << "the other slider is untouched";
}

}  // namespace


namespace {

class GiftCodeTest : public screenstest::ScreensFixture {};

TEST_F(GiftCodeTest, AValidCodeGrantsItsRewardsAndAnyOtherAnswerGrantsNothing) {
  PlayerRoammingData& save = Record();
  // The balance is compared with this starting value, so the test does not depend on what a fresh
  // record holds.
  const int money = save.Money();
  // HandleClaim is called directly in place of a server answer: first a refusal without a list,
  // then a success with an empty list. Neither may fail or pay.
  PanelGiftCode::HandleClaim(false, nullptr);
  const std::vector<BaseItem> none;
  PanelGiftCode::HandleClaim(true, &none);
  EXPECT_EQ(save.Money(), money);
  // The middle argument is the quantity, so the balance must rise by exactly 250.
  const std::vector<BaseItem> rewards{BaseItem(0, 250, static_cast<int>(ItemType::Coin))};
  PanelGiftCode::HandleClaim(true, &rewards);
  EXPECT_EQ(save.Money(), money + 250);
}

}  // namespace
