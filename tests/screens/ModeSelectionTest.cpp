// The mode choice's status texts in both languages, its hell attempts (the count-down with none left and
// the reload that brings them back), and the hell button's spend.
#include <string>

#include "battle/BattlefieldController.h"
#include "core/GameLocalize.h"
#include "core/TimeManager.h"
#include "core/TimeRemainUI.h"
#include "data/MapUserRomaingData.h"
#include "data/SaveClock.h"
#include "engine/ui/Text.h"
#include "platform/localisation/Localization.h"
#include "screens/PanelModeSelection.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Checks the mode dialog's texts and its hell attempts against a clock the test controls. SetUp
// installs that clock as the save clock, and Build makes the dialog switched off so that a test
// can first write the attempts and the refill time into the record. Switching the dialog on then
// fills its labels. Frames move the count-down on, while a second clock.Setup jumps past the
// refill time. The static text functions are checked on their own, without a dialog.
class ModeSelectionTest : public ScreensFixture {
 protected:
  void SetUp() override {
    // The base comes first because it starts the engine and loads the record. The language is set
    // afterwards, so the start-up cannot change the one the expected texts need.
    ScreensFixture::SetUp();
    GameLocalize::Service().SetCurrentLanguage("English");
    clock.Setup(DateTime::FromCalendar(2024, 3, 5, 10, 0, 0), false, 86400);
    SaveClock::SetClocks(&clock, nullptr);
  }
  void TearDown() override {
    GameLocalize::Service().SetCurrentLanguage("English");
    // SaveClock holds a pointer to this fixture's member, so it has to be cleared before the
    // fixture goes away. The language is shared by the whole process and is put back for the tests
    // that follow.
    SaveClock::SetClocks(nullptr, nullptr);
    ScreensFixture::TearDown();
  }
  static MapUserRomaingData& Map() { return Record().MapUserRomaingData(); }

  // The dialog's hell button with its two labels, not yet enabled.
  PanelModeSelection* Build() {
    engine::GameObject* go = engine::GameObject::Create("Modes");
    // Switched off before the component is added, so its enabling waits until the test has
    // prepared the record and all buttons exist.
    go->SetActive(false);
    auto* modes = go->AddComponent<PanelModeSelection>();
    // The order sets the index in modeButtons: Hell is 2, which the number label below and
    // HellStatus rely on.
    for (const char* name : {"Campaign", "Olympus", "Hell"}) {
      engine::GameObject* b = engine::GameObject::Create(name);
      b->transform()->SetParent(go->transform(), false);
      modes->modeButtons.emplace_back(b->AddComponent<engine::Button>());
      engine::GameObject* status = engine::GameObject::Create("Text - Status");
      status->transform()->SetParent(b->transform(), false);
      status->AddComponent<engine::Text>();
    }
    engine::GameObject* number = engine::GameObject::Create("Text - Number");
    number->transform()->SetParent(modes->modeButtons[2]->transform(), false);
    hellNumber = number->AddComponent<engine::Text>();
    // The count-down writes to the same text that shows the attempts, so hellNumber reads "Refresh
    // in ..." or "Attempts: ..." depending on the state.
    number->AddComponent<TimeRemainUI>()->TimeLb = engine::Handle<engine::Text>(hellNumber);
    return modes;
  }
  std::string HellStatus(PanelModeSelection* m) const {
    return m->modeButtons[2]->transform()->Find("Text - Status")->gameObject()->GetComponent<engine::Text>()->text();
  }

  TimeManager clock;
  engine::Text* hellNumber = nullptr;
};

TEST_F(ModeSelectionTest, StatusTextsRoundTheCampaignAndPickTheNightWord) {
  // The share is out of 53 and rounded to the nearest whole: 1/53 is 1.89 and gives 2, 27/53 is
  // 50.94 and gives 51, 26/53 is 49.06 and gives 49. Cutting off the fraction would give 1 and 50
  // for the first two.
  const struct {
    int highest, percent;
  } campaign[] = {{53, 100}, {1, 2}, {0, 0}, {27, 51}, {26, 49}};
  for (const auto& c : campaign) {
    EXPECT_EQ(PanelModeSelection::CampaignPercent(c.highest), c.percent) << c.highest;
    EXPECT_EQ(PanelModeSelection::CampaignStatusText(c.highest), std::to_string(c.percent) + "% COMPLETED");
  }
  // Zero and one both take the singular; the plural starts at two.
  const struct {
    int best;
    const char* text;
  } hell[] = {{0, "BEST SCORE: 0 NIGHT"}, {1, "BEST SCORE: 1 NIGHT"}, {2, "BEST SCORE: 2 NIGHTS"}};
  for (const auto& c : hell) EXPECT_EQ(PanelModeSelection::HellStatusText(c.best), c.text);
  EXPECT_EQ(PanelModeSelection::OlympusStatusText(270), "MAX REWARD: 270 COINS");
  EXPECT_EQ(PanelModeSelection::HellAttemptsText(3), "Attempts: 3/5");

  // Upper-cased by Unicode rules in French.
  GameLocalize::Service().SetCurrentLanguage("French");
  EXPECT_EQ(PanelModeSelection::CampaignStatusText(53), "100% TERMINÉ");
  EXPECT_EQ(PanelModeSelection::OlympusStatusText(12), "GAIN MAX: 12 PIÈCES");
  EXPECT_EQ(PanelModeSelection::HellStatusText(2), "MEILLEUR SCORE: 2 NUITS");
  // The attempts text keeps its mixed case, unlike the three status texts above.
  EXPECT_EQ(PanelModeSelection::HellAttemptsText(5), "Essais : 5/5");
}

TEST_F(ModeSelectionTest, WithNoAttemptsLeftTheLabelCountsDownAndTheDialogReloadsWhenTheyRefill) {
  PanelModeSelection* modes = Build();
  Map().SetBestScoreHellMode(2);
  Map().SetNumberRemainHellMode(0);
  // Written while the dialog is still off, so it is enabled with no attempts left and a refill 10
  // s ahead.
  Map().SetNextTimeResetHellSec(clock.NowInSeconds() + 10);
  modes->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(HellStatus(modes), "BEST SCORE: 2 NIGHTS");
  EXPECT_EQ(hellNumber->text(), "Refresh in 00:00:10");
  Step(kFramesPerSecond * 3);
  // Three seconds of frames take the count-down from 10 to 7.
  EXPECT_EQ(hellNumber->text(), "Refresh in 00:00:07");

  // The refill is due: the clock passes it, and the reload 11 s after the count-down started shows it.
  clock.Setup(DateTime::FromCalendar(2024, 3, 5, 10, 0, 11), false, 86400);
  // This makes 1 + 192 + 448 = 641 frames, about 10.02 s: the refill is due by the clock, but the
  // reload at 11 s has not come. The next 128 frames reach about 12.02 s and pass it.
  Step(kFramesPerSecond * 7);
  EXPECT_EQ(Map().NumberRemainHellMode(), 0) << "not before the reload";
  Step(kFramesPerSecond * 2);
  EXPECT_EQ(Map().NumberRemainHellMode(), 5);
  EXPECT_EQ(hellNumber->text(), "Attempts: 5/5");
}

TEST_F(ModeSelectionTest, TheHellButtonSpendsAnAttemptOnlyWhenOneIsLeft) {
  PanelModeSelection* modes = Build();
  modes->gameObject()->SetActive(true);
  Step();
  // Recognisable starting values, so that an untouched field can be told from one the click has
  // written.
  BattlefieldController::StageIndex = 7;
  BattlefieldController::ModeIndex = 0;
  BattlefieldController::DifficultyIndex = 2;

  Map().SetNumberRemainHellMode(0);
  // The refill lies 100 s ahead, so the click cannot bring the attempts back and has to be
  // refused.
  Map().SetNextTimeResetHellSec(clock.NowInSeconds() + 100);
  modes->OnClickMode(PanelModeSelection::Hell);
  EXPECT_EQ(Map().NumberRemainHellMode(), 0);
  EXPECT_EQ(BattlefieldController::ModeIndex, 0) << "no battle handed over";
  EXPECT_EQ(BattlefieldController::StageIndex, 7);

  Map().SetNumberRemainHellMode(3);
  modes->OnClickMode(PanelModeSelection::Hell);
  // One attempt is spent, 3 to 2, and the battle is handed over with mode 2 at stage 1, while the
  // difficulty stays as it was.
  EXPECT_EQ(Map().NumberRemainHellMode(), 2);
  EXPECT_EQ(BattlefieldController::ModeIndex, 2);
  EXPECT_EQ(BattlefieldController::StageIndex, 1);
  EXPECT_EQ(BattlefieldController::DifficultyIndex, 2) << "the difficulty is kept";
}

}  // namespace
}  // namespace screenstest
