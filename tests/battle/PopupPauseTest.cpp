// The pause dialog on its shipped template: it holds the battle still while open and lets go on
// resume; it closes itself during a tutorial step; it writes a pending save; restart is absent in
// tournaments; restart and main menu confirm, may show an interstitial, post their event and leave
// for the right scene, with the hell attempts and the selection as each path leaves them.
#include <gtest/gtest.h>

#include "battle/GameModeType.h"
#include "battle/ui/TroopInputController.h"
#include "core/EventDispatcher.h"
#include "core/GameAudioManager.h"
#include "core/GameLocalize.h"
#include "engine/core/Time.h"
#include "tests/battle/PopupFixture.h"
#include "tournament/TourV2Service.h"

namespace {

using namespace popuptest;

// The tests press the dialog's buttons and check what is left behind: time scale, active scene,
// the static battle selection, the save and the scripted ads. A listener appends the quit and
// restart events to posted in the order they arrive. Tests that leave for another scene call
// Rebuild, which runs the base fixture's own TearDown and SetUp and not the overrides here, so the
// one registration has to last over all rows, and posted has to be cleared by the test.
class PopupPauseTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The handler receives a component and a value but not the event's id, so each lambda captures
    // its own.
    for (EventID id : {EventID::QuitGame, EventID::RestartGame})
      EventDispatcher::Instance().RegisterListener(id, this, "PopupPauseTest",
                                                   [this, id](engine::Component*, const std::any&) { posted.push_back(id); });
  }
  void TearDown() override {
    // The lambdas hold this, so they are removed with the same id, owner and name before the
    // fixture object goes away.
    for (EventID id : {EventID::QuitGame, EventID::RestartGame})
      EventDispatcher::Instance().RemoveListener(id, this, "PopupPauseTest");
    PopupFixture::TearDown();
  }

  // No data is passed, and such opens are debounced. A test that reopens the dialog in the same
  // scene therefore waits 0.3 s, which is 19 steps, after closing it.
  PopupPause* Open() {
    battle->ShowPanel(PanelType::PopupPause);
    Step(3);
    return PopupPause::Instance();
  }

  std::vector<EventID> posted;
};

TEST_F(PopupPauseTest, HoldsTheBattleStillWhileOpenAndResumeLetsGo) {
  PopupPause* p = Open();
  ASSERT_TRUE(Shown(p));
  EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the template pauses the game";
  Press(p->buttonResume);
  // The press only starts the hiding; the step that follows completes it, and the time scale and
  // dialog list are read after that.
  EXPECT_TRUE(p->IsHiding());
  Step();
  EXPECT_FALSE(Shown(PopupPause::Instance())) << "closed at the end of the frame of the press";
  EXPECT_EQ(engine::Time::timeScale(), 1.0);
  EXPECT_TRUE(battle->Dialogs().empty());
}

TEST_F(PopupPauseTest, ClosesItselfInTheFrameItOpensDuringATutorialStep) {
  // The fixture keeps this overlay inactive, and switching it on stands for a running tutorial
  // step. The panel is shown directly with a single step, because Open runs three and could not
  // tell in which frame the dialog closed.
  tutorialOverlay->SetActive(true);
  battle->ShowPanel(PanelType::PopupPause);
  Step();
  EXPECT_FALSE(Shown(PopupPause::Instance()));
  EXPECT_TRUE(logs.HasExact(engine::LogLevel::Error, "tutorial"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0) << "the pause never took hold";
}

TEST_F(PopupPauseTest, TheConfirmationSwitchesTheTroopCommandsOffUntilItCloses) {
  TroopInputController* input =
      engine::GameObject::Create("TroopInputController")->AddComponent<TroopInputController>();
  // The first pass presses the second button, the no answer; the second hides the message through
  // its manager without pressing a button. The troop commands must come back both ways, so that
  // cannot depend on an answer being given.
  for (bool takenAway : {false, true}) {
    SCOPED_TRACE(takenAway ? "taken away at once" : "answered no");
    PopupPause* p = Open();
    ASSERT_TRUE(p);
    EXPECT_TRUE(input->enabled());
    Press(p->buttonMainMenu);
    Step(3);
    ASSERT_TRUE(Shown(PopupMessage::Instance()));
    EXPECT_FALSE(input->enabled()) << "a tap on the field commands no troop while the question shows";
    if (takenAway) {
      setup->HidePanel(PanelType::PopupMessage, true);
    } else {
      PopupMessage::Instance()->multiButtons[1]->Press();
    }
    Step(30);
    EXPECT_FALSE(Shown(PopupMessage::Instance()));
    EXPECT_TRUE(input->enabled());
    p->OnClose();
    Seconds(0.3);
  }
}

TEST_F(PopupPauseTest, WritesAPendingSaveWhenItOpens) {
  // The record is loaded and anything pending is flushed first, so the pending "user_data" seen at
  // the end can only come from opening the dialog.
  Record();
  AutoSaveData::Flush();
  ASSERT_FALSE(AutoSaveData::HasPending());
  BattlefieldController::needSaveWhenPause = true;
  Open();
  EXPECT_FALSE(BattlefieldController::needSaveWhenPause);
  EXPECT_TRUE(AutoSaveData::IsPending("user_data"));
}

TEST_F(PopupPauseTest, RestartIsAbsentInTournamentBattles) {
  for (GameModeType mode : {GameModeType::Campaign, GameModeType::Olympus, GameModeType::Hell, GameModeType::Tournament}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The mode is static and must be set before the dialog opens. The check reads the button's own
    // active flag, so a hidden parent could not pass for an absent button.
    BattlefieldController::ModeIndex = static_cast<int>(mode);
    PopupPause* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->buttonRestart->gameObject()->activeSelf(), mode != GameModeType::Tournament);
    p->OnClose();
    Seconds(0.3);  // past the data-less open's debounce
  }
}

// Each way out: the confirmation's text, the posted event, the ad, the scene reached and what is left.
TEST_F(PopupPauseTest, RestartAndMainMenuPaths) {
  WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
    "WARNING": "Warning", "WARN_ENDGAME_MSG": "Leave the battle?", "ui/restart_campaign": "Restart the battle?",
    "ui/not_play_hell_notice": "No attempts left"}})");
  ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
  struct Row {
    const char* name;
    GameModeType mode;
    int hellAttempts;
    bool restart;  // else the main-menu button
    bool adReady, adsRemoved;
    const char* message;
    EventID event;
    const char* scene;
    int hellAttemptsAfter;
    int adsShown;
  };
  // A hell restart lowers the attempts from 2 to 1. With 0 left the count stays 0, the message
  // gains the notice in front, and yes leads to the menu instead of the battle. The main menu
  // button leaves 2 at 2, and campaign rows keep their 3.
  const Row rows[] = {
      {"campaign restart, no ad", GameModeType::Campaign, 3, true, false, false,
       "<b>Warning</b>\nRestart the battle?", EventID::RestartGame, "Battle", 3, 0},
      {"campaign restart, ad", GameModeType::Campaign, 3, true, true, false,
       "<b>Warning</b>\nRestart the battle?", EventID::RestartGame, "Battle", 3, 1},
      {"restart, ads removed", GameModeType::Campaign, 3, true, true, true,
       "<b>Warning</b>\nRestart the battle?", EventID::RestartGame, "Battle", 3, 0},
      {"hell restart takes an attempt", GameModeType::Hell, 2, true, false, false,
       "<b>Warning</b>\nRestart the battle?", EventID::RestartGame, "Battle", 1, 0},
      {"hell restart without attempts leads to the menu", GameModeType::Hell, 0, true, false, false,
       "<b>Warning</b>\nNo attempts left. Restart the battle?", EventID::RestartGame, "Menu", 0, 0},
      {"main menu", GameModeType::Campaign, 3, false, false, false, "<b>Warning</b>\nLeave the battle?",
       EventID::QuitGame, "Menu", 3, 0},
      {"hell main menu takes no attempt", GameModeType::Hell, 2, false, false, false,
       "<b>Warning</b>\nLeave the battle?", EventID::QuitGame, "Menu", 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The row before ended in another scene, so the dialog managers have to be made anew. This
    // comes before the settings below because it also replaces the scripted ads and deletes the
    // save files; the terms are loaded again after it.
    Rebuild();
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
    posted.clear();
    BattlefieldController::ModeIndex = static_cast<int>(r.mode);
    // Any stage other than -1 would do: it shows whether the selection was kept or cleared.
    BattlefieldController::StageIndex = 4;
    Record().MapUserRomaingData().SetNumberRemainHellMode(r.hellAttempts);
    Record().Setting().SetIsRemovedAds(r.adsRemoved);
    ads->interstitialReady = r.adReady;

    PopupPause* p = Open();
    ASSERT_TRUE(Shown(p));
    ads->loads.clear();  // the root object's requests at wake
    Press(r.restart ? p->buttonRestart : p->buttonMainMenu);
    Step();
    ASSERT_TRUE(PopupMessage::Instance());
    EXPECT_EQ(PopupMessage::Instance()->textMsg->text(), r.message);
    AnswerYes();
    EXPECT_EQ(static_cast<int>(ads->shown.size()), r.adsShown);
    if (r.adsShown > 0) {
      EXPECT_TRUE(Shown(loading)) << "the loading panel covers the switch to the ad";
      Step(5);
      EXPECT_EQ(ActiveSceneName(), "CoreTestEmpty") << "the battle waits for the ad";
      // The ad on show is used up, so none is ready when the answer arrives. A skipped ad still
      // lets the player leave and still counts as one impression and one completion.
      ads->interstitialReady = false;
      ASSERT_TRUE(ads->Answer(platform::AdOutcome::Skipped));
      // The manager asks for the next one after the show, and the popup asks again.
      EXPECT_EQ(ads->loads, (std::vector<platform::AdKind>{platform::AdKind::Interstitial, platform::AdKind::Interstitial}));
      EXPECT_EQ(Events("ads_impression"), 1);
      EXPECT_EQ(Events("ads_complete"), 1);
    }
    Step(2);
    EXPECT_EQ(ActiveSceneName(), r.scene);
    ASSERT_FALSE(posted.empty());
    // A hell restart without attempts posts the restart first and the quit last, so the first
    // event is compared with the button pressed and the last with the scene reached.
    EXPECT_EQ(posted.front(), r.event);
    const bool toMenu = std::string(r.scene) == "Menu";
    if (toMenu) {
      EXPECT_EQ(posted.back(), EventID::QuitGame);
      EXPECT_EQ(BattlefieldController::ModeIndex, -1);
      EXPECT_EQ(BattlefieldController::StageIndex, -1);
    } else {
      EXPECT_EQ(posted.size(), 1u) << "a restart does not quit";
      EXPECT_EQ(BattlefieldController::ModeIndex, static_cast<int>(r.mode)) << "the same battle starts again";
      EXPECT_EQ(BattlefieldController::StageIndex, 4);
    }
    EXPECT_EQ(Record().MapUserRomaingData().NumberRemainHellMode(), r.hellAttemptsAfter);
  }
}

TEST_F(PopupPauseTest, LeavingARunningTournamentReportsALossOnce) {
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Tournament);
  for (bool ended : {false, true}) {
    SCOPED_TRACE(ended);
    // Set on each pass, since Rebuild puts the flag back to true. A battle still running logs one
    // loss; one already ended logs none.
    BattlefieldController::isEndGame = ended;
    logs.Clear();
    PopupPause* p = Open();
    Press(p->buttonMainMenu);
    Step();
    AnswerYes();
    EXPECT_EQ(logs.Count("[TourV2] Match end: 2"), ended ? 0 : 1);
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "Menu");
    Rebuild();
    // Leaving for the menu cleared the mode to -1, so the next pass needs the tournament set
    // again.
    BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Tournament);
  }
}

TEST_F(PopupPauseTest, TheSwitchesMuteAndRestoreMusicAndSounds) {
  Record();  // the save holds the volumes
  engine::GameObject* audioGo = engine::GameObject::Create("GameAudioManager");
  GameAudioManager* audio = audioGo->AddComponent<GameAudioManager>();
  // The two volumes start at opposite ends, so mixed-up switches would show. Despite the toggles'
  // names, on means audible: 1 shows as on, and switching off sets 0.
  audio->SetBgMusicVolume(1.0f);
  audio->SetSoundFxVolume(0.0f);
  PopupPause* p = Open();
  EXPECT_TRUE(p->toggleMuteBgm->isOn()) << "the switches show the volumes";
  EXPECT_FALSE(p->toggleMuteSfx->isOn());
  p->toggleMuteBgm->SetIsOn(false);
  p->toggleMuteSfx->SetIsOn(true);
  EXPECT_EQ(audio->BgMusicVolume(), 0.0f);
  EXPECT_EQ(audio->SoundFxVolume(), 1.0f);
  engine::Destroy(audioGo);
}

TEST_F(PopupPauseTest, WithoutAPanelControllerTheMainMenuButtonLeavesAtOnce) {
  // The step lets the destruction take effect before the dialog opens, so the press finds no
  // controller and the menu is reached without a yes.
  engine::Destroy(panelController->gameObject());
  Step();
  PopupPause* p = Open();
  Press(p->buttonMainMenu);
  Step();
  EXPECT_FALSE(PopupMessage::Instance() && Shown(PopupMessage::Instance())) << "no confirmation";
  EXPECT_EQ(ActiveSceneName(), "Menu");
}

}  // namespace
