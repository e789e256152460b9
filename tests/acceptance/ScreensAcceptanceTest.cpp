// The screens and the start-up through the real binary: the game starts in "Menu", start-up runs one
// step per frame and sends its user properties, screens get their drawing orders, the back key closes
// what it should, and a scene load runs the start-up again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace screensacceptancetest {

using namespace gamerun::drive;

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct DrivenRun {
  int exitCode = -1;
  std::vector<Json> answers;
  std::string err;
};

using gamerun::ReadAll;

class ScreensAcceptanceTest : public gamerun::GameRunTest {
 protected:
  // Drives a headless run with these commands (one JSON object each); extra flags go first.
  DrivenRun Drive(const std::vector<Json>& commands, const std::vector<std::string>& flags = {}) {
    gamerun::RunResult run = GameRunTest::Drive(commands, flags);
    return {run.exitCode, run.answers(), run.err};
  }

  // A save past the guide's map step, so a campaign stage opens its dialog.
  // A finished guide is past the checkpoint from which the stage dialog opens.
  void PastTheMapStep() { WriteGuideDoneSave(); }

  // The user-property names of analytics.jsonl, in order.
  std::vector<std::string> UserProperties() const {
    std::vector<std::string> names;
    std::istringstream lines(ReadAll(dataDir / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      Json j = Json::parse(line, nullptr, false);
      if (j.is_object() && j.value("type", "") == "user_property") names.push_back(j.value("name", ""));
    }
    return names;
  }
};

Json Escape() { return {{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}}; }

// A registered field of one component in a `get` answer (null when absent).

constexpr int kAnimation = 30;  // frames at 1/60 s: more than any open or close animation

const char* kHome = "MenuSceneManager/PanelHome/Buttons/";

// A new player's start, until the home screen takes taps: past the intro and the loading cover.
std::vector<Json> UntilHome() {
  return {Wait(6), {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 20}},
          {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}, {"timeout", 20}}};
}


// From the home screen through the mode choice and the campaign map to the first stage's dialog (with
// a save past the guide's map step): five commands.
std::vector<Json> FightThenCampaign() {
  return {Tap(std::string(kHome) + "Fight"), Wait(kAnimation + 10),
          Tap("MenuSceneManager/PanelModeSelection/Content/Modes/Campaign"), Wait(2 * kAnimation),
          Tap("MenuSceneManager/PanelMapView/Scroll/Content/Stages/Stage1")};
}

TEST_F(ScreensAcceptanceTest, TheGameStartsInMenuAndRunsItsStartUpOneStepPerFrame) {
  DrivenRun r = Drive({{{"cmd", "scenes"}}, Get("GameSetup"), Wait(1), Get("GameSetup"), Wait(1), Get("GameSetup"),
                 Wait(4), Get("GameSetup"), Wait(1), Get("GameSetup")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 10u);
  EXPECT_EQ(r.answers[0]["active"], "Menu");
  EXPECT_EQ(Field(r.answers[1], "GameSetup", "startupStep"), -1);
  EXPECT_EQ(Field(r.answers[3], "GameSetup", "startupStep"), 0);
  EXPECT_EQ(Field(r.answers[5], "GameSetup", "startupStep"), 1);
  EXPECT_EQ(Field(r.answers[7], "GameSetup", "startupStep"), 5);
  EXPECT_EQ(Field(r.answers[9], "GameSetup", "startupStep"), 5);

  const std::vector<std::string> twelve{"coin", "exp", "treasure_chest", "stage_current", "day_current",
                                        "number_purchased", "number_show_reward_ad", "number_show_inter_ad",
                                        "total_day_play", "total_time_play", "pandora_chest", "tut_point"};
  const std::vector<std::string> all = UserProperties();
  ASSERT_GE(all.size(), twelve.size());
  EXPECT_EQ(std::vector<std::string>(all.end() - 12, all.end()), twelve);

  // The release settings switch the game's log off; the two lines of step 0 reach the engine log anyway.
  // They are kept in the log file; the console shows only warnings, errors and the run's summary.
  const std::string log = ReadAll(dataDir / "mythbattle.log");
  EXPECT_NE(log.find("TourV2 userID "), std::string::npos);
  EXPECT_NE(log.find("TourV2 deviceUniqueIdentifier "), std::string::npos);
  EXPECT_EQ(log.find("[Setup] Sync time server result"), std::string::npos);
  EXPECT_NE(log.find("[App] seed "), std::string::npos);
  for (const char* infoLine : {"TourV2 userID ", "[App] seed "})
    EXPECT_EQ(r.err.find(infoLine), std::string::npos) << infoLine << " on the console: " << r.err;
  EXPECT_NE(r.err.find("[App] headless run: "), std::string::npos) << "the summary is: " << r.err;
  EXPECT_NE(log.find("[App] headless run: "), std::string::npos);
}

TEST_F(ScreensAcceptanceTest, ScreensDrawAboveTheOpenOnes) {
  const std::string stage = "MenuSceneManager/PopupStageMap";
  const std::string modes = "MenuSceneManager/PanelModeSelection";
  const std::string map = "MenuSceneManager/PanelMapView";
  PastTheMapStep();
  DrivenRun r = Drive(Then(Then(UntilHome(), {Get("MenuSceneManager/PanelHome")}),                 // 3
                           Then(FightThenCampaign(),                                                 // 4..8
                                {Get(modes), Get(map), Get(stage), Wait(kAnimation),                // 9..12
                                 Get(stage), Tap(stage + "/Content/Close"), Wait(kAnimation),       // 13..15
                                 {{"cmd", "find"}, {"name", "PopupStageMap"}}})));                  // 16
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 17u);
  for (const Json& a : r.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(Field(r.answers[3], "Canvas", "sortingOrder"), 1);
  // The mode choice, opened without data, is registered above the home once its animation ends.
  EXPECT_EQ(Field(r.answers[9], "Canvas", "sortingOrder"), 2);
  EXPECT_EQ(Field(r.answers[10], "Canvas", "sortingOrder"), 3);
  // With data: at once one above, and two above once its animation ends.
  EXPECT_EQ(Field(r.answers[11], "Canvas", "sortingOrder"), 4);
  EXPECT_EQ(Field(r.answers[13], "Canvas", "sortingOrder"), 5);
  EXPECT_TRUE(r.answers[16]["paths"].empty()) << "its close button closed it";
}

// Opens the stage dialog from the home screen's Fight button; then one press of Escape.
std::vector<Json> StageDialogThenEscape() {
  return Then(Then(UntilHome(), FightThenCampaign()),
              {Wait(kAnimation), Get("MenuSceneManager/PopupStageMap"), Escape(), Wait(kAnimation),
               {{"cmd", "find"}, {"name", "PopupStageMap"}}, Get("MenuSceneManager/PanelMapView")});
}

TEST_F(ScreensAcceptanceTest, OneEscapeClosesOnlyTheTopManagedScreen) {
  PastTheMapStep();
  // Then the map's own Escape, and one more on the home screen.
  DrivenRun r = Drive(Then(StageDialogThenEscape(), {Escape(), Wait(kAnimation), Escape(), Wait(kAnimation),
                                                     Get("MenuSceneManager/PanelHome"),
                                                     {{"cmd", "find"}, {"name", "PanelMapView"}}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 20u);
  EXPECT_EQ(r.answers[9]["active"], true);
  EXPECT_TRUE(r.answers[12]["paths"].empty());
  EXPECT_EQ(r.answers[13]["active"], true) << "the map under the dialog stays";
  EXPECT_EQ(r.answers[18]["active"], true) << "the home screen does not close on the back key";
  EXPECT_TRUE(r.answers[19]["paths"].empty()) << "the map closed on its own Escape";
}

TEST_F(ScreensAcceptanceTest, EscapeClosesNothingWhileAGuideStepShows) {
  // A new player's guide: past its greeting, its step on Fight takes Fight to the campaign map at once, and its
  // next step shows over the map.
  const Json overlayShown = {{"cmd", "wait_for"}, {"path", "Tutorial/Overlay"}, {"active", true}, {"timeout", 20}};
  DrivenRun r = Drive(Then(UntilHome(), {overlayShown, Wait(kAnimation), Tap("Tutorial/Overlay"), Wait(kAnimation),
                                         overlayShown, Wait(kAnimation), Tap(std::string(kHome) + "Fight"),
                                         Wait(kAnimation), Get("MenuSceneManager/PanelMapView"), overlayShown,
                                         Escape(), Wait(kAnimation), {{"cmd", "find"}, {"name", "PanelMapView"}},
                                         {{"cmd", "find"}, {"name", "PanelModeSelection"}}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 17u);
  for (const Json& a : r.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(r.answers[11]["active"], true);
  EXPECT_EQ(r.answers[15]["paths"].size(), 1u) << "the guide's step keeps the map open";
  EXPECT_TRUE(r.answers[16]["paths"].empty()) << "no mode choice while a guide step shows";
}

TEST_F(ScreensAcceptanceTest, LoadingAnotherSceneRunsTheStartUpAgain) {
  // Into the first stage, past its intro, then out through the pause dialog's main-menu button.
  PastTheMapStep();
  DrivenRun r = Drive(Then(Then(UntilHome(), FightThenCampaign()), {Wait(kAnimation),
                 Tap("MenuSceneManager/PopupStageMap/Content/Play"), Wait(kAnimation), {{"cmd", "scenes"}},
                 Wait(200), Tap("BattleSceneManager/PopupStageIntro/Content/Close"), Wait(40),
                 Tap("BattleSceneManager/PanelBattleMainMenu/Pause"), Wait(40),
                 Tap("BattleSceneManager/PopupPause/Content/MainMenu"), Wait(40),
                 Tap("SetupSceneManager/PopupMessage/Content/Yes"), Wait(60), {{"cmd", "scenes"}}, Wait(6)}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 23u);
  for (const Json& a : r.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(r.answers[11]["active"], "Battle");
  EXPECT_EQ(r.answers[21]["active"], "Menu");
  int runs = 0;
  for (const std::string& name : UserProperties()) runs += name == "tut_point" ? 1 : 0;
  EXPECT_EQ(runs, 3) << "Menu, Battle, Menu";
}

// A save file that does not read is moved aside, a new player starts, and the player is told once.
TEST_F(ScreensAcceptanceTest, AnUnreadableSaveIsMovedAsideAndThePlayerIsTold) {
  fs::create_directories(dataDir);
  std::ofstream(dataDir / "PlayerRoammingData.json") << "{\"money\":\"abc\"";
  DrivenRun r = Drive({Wait(6 + kAnimation), {{"cmd", "find"}, {"name", "PopupMessage"}},
                       Get("SetupSceneManager/PopupMessage")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 3u) << r.err;
  EXPECT_FALSE(r.answers[1]["paths"].empty()) << r.answers[1].dump();
  EXPECT_TRUE(r.answers[2].value("active", false)) << r.answers[2].dump();
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().find("PlayerRoammingData.json.corrupt-") == 0) movedAside = true;
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(fs::exists(dataDir / "PlayerRoammingData.json"));  // the new player's file
}

// The battle screen through the binary: an order from a spawn button, the army sent to attack, and the
// game paused and resumed. (Winning and leaving for the menu: BattleRunTest; selecting and steering a
// troop: the selection tests of battle_tests.)
TEST_F(ScreensAcceptanceTest, TheBattleScreenOrdersAttacksPausesAndResumes) {
  const std::string menu = "BattleSceneManager/PanelBattleMainMenu/";
  DrivenRun r = Drive({Wait(300),                                                        // 0: past the intro
                       Tap(menu + "SpawnGroup/SpawnButtonSwordMan"), Wait(2),            // 1, 2
                       Get(menu + "SpawnGroup/SpawnButtonSwordMan/OrderBadge"),          // 3
                       Tap(menu + "CommandGroup/Attack"), Wait(30),                      // 4, 5
                       Get(menu + "CommandGroup/Attack"),                                // 6
                       Tap(menu + "Pause"), Wait(40),                                    // 7, 8
                       Get("BattleSceneManager/PopupPause"), Wait(60),                   // 9, 10
                       Tap("BattleSceneManager/PopupPause/Content/Resume"), Wait(40),    // 11, 12
                       {{"cmd", "find"}, {"name", "PopupPause"}}, Wait(60)},             // 13, 14
                      {"--battle", "0:1:1", "--seed", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.answers.size(), 15u) << r.err;
  for (const Json& a : r.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(r.answers[3]["active"], true) << "the order is queued";
  EXPECT_EQ(Field(r.answers[6], "Image", "sprite"), "Battle/MainMenu/StateAttackOn");
  EXPECT_EQ(r.answers[9]["active"], true);
  EXPECT_EQ(r.answers[10]["time"], r.answers[8]["time"]) << "game time stands still while paused";
  EXPECT_TRUE(r.answers[13]["paths"].empty()) << "the pause dialog is gone";
  EXPECT_GT(r.answers[14]["time"].get<double>(), r.answers[12]["time"].get<double>()) << "the battle goes on";
}

}  // namespace screensacceptancetest
