// The first-play guide through the real binary: a new player follows its steps by tapping what they point
// at, from the intro through the campaign map and the first three battles to the stage popup, and every
// step's target is on screen while the step shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace {

using Json = nlohmann::json;

Json Wait(int frames) { return {{"cmd", "wait"}, {"frames", frames}}; }
Json WaitFor(const std::string& path, double timeout = 30) {
  return {{"cmd", "wait_for"}, {"path", path}, {"active", true}, {"timeout", timeout}};
}
Json Get(const std::string& path) { return {{"cmd", "get"}, {"path", path}}; }
Json Tap(const std::string& path) { return {{"cmd", "tap"}, {"path", path}}; }
Json Drag(float x0, float y0, float x1, float y1, double seconds) {
  return {{"cmd", "drag"}, {"from", {x0, y0}}, {"to", {x1, y1}}, {"seconds", seconds}};
}

int StepIndex(const Json& answer) {
  if (!answer.contains("components")) return -100;
  for (const Json& c : answer["components"])
    if (c.value("type", "") == "Tutorial") return c.value("stepIndex", -100);
  return -100;
}

bool IsKeyword(const std::string& target) {
  for (const char* k : {"ANYWHERE", "SWIPE_SCREEN_SIDEWAYS", "MOVE_GAMEPAD_JOYSTICK", "PLAYER_BOWMAN",
                        "PLAYER_HUNTER", "PLAYER_HOPLITE", "CLEAR_SELECTED_TROOP"})
    if (target == k) return true;
  return false;
}

class TutorialRunTest : public gamerun::GameRunTest {};

const std::string kHud = "BattleSceneManager/PanelBattleMainMenu/";
const std::string kHome = "MenuSceneManager/PanelHome/Buttons/";
const std::string kMap = "MenuSceneManager/PanelMapView";
const std::string kStages = kMap + "/Scroll/Content/Stages/Stage";
const std::string kPopup = "MenuSceneManager/PopupStageMap";
const std::string kView = "MenuSceneManager/PanelCharView";
const std::string kBooks = "BattleSceneManager/PopupMagicBook";

// Looks for the stage popup anywhere (its answer lists no path when there is none).
Json FindPopup() { return {{"cmd", "find"}, {"name", "PopupStageMap"}}; }

// The level names of the run's "level_start" events ("1_0": stage 1 on Easy).
std::vector<std::string> LevelsStarted(const std::filesystem::path& dataDir) {
  std::vector<std::string> out;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_object() && j.value("name", "") == "level_start") out.push_back(j["params"].value("level_name", ""));
  }
  return out;
}

// Plays a campaign battle to its victory as a player would (troops, the attack order), then continues.
std::vector<Json> WinTheBattle() {
  std::vector<Json> c;
  for (int i = 0; i < 25; ++i) {
    c.push_back(Tap(kHud + "SpawnGroup/SpawnButtonSwordMan"));
    c.push_back(Tap(kHud + "SpawnGroup/SpawnButtonHunter"));
    c.push_back(Tap(kHud + "CommandGroup/Attack"));
    c.push_back(Wait(240));
  }
  c.push_back(WaitFor("BattleSceneManager/PopupVictory", 200));
  c.push_back(Wait(150));
  c.push_back(Tap("BattleSceneManager/PopupVictory/Content/Continue"));
  c.push_back(Wait(200));
  return c;
}

std::vector<Json> CloseTheIntro() {
  return {WaitFor("BattleSceneManager/PopupStageIntro"), Wait(30), Tap("BattleSceneManager/PopupStageIntro/Content/Close")};
}

TEST_F(TutorialRunTest, ANewPlayerFollowsTheGuideThroughTheMapAndTheFirstBattlesToTheStagePopup) {
  const Json steps =
      Json::parse(gamerun::ReadAll(std::filesystem::path(MB_SOURCE_DIR) / "resources" / "TutorialStepsData.json"));
  ASSERT_GE(steps["steps"].size(), 22u);

  // Per step, in order from the first: what happens until it shows (after the step before it), and what the
  // player does once it shows. The battles between are played without the guide.
  struct Move {
    std::vector<Json> before;
    std::vector<Json> action;
  };
  auto then = [](std::vector<Json> a, const std::vector<Json>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Move> moves = {
      {{WaitFor("Tutorial/Overlay", 20)}, {Tap("Tutorial/Overlay")}},                             // 0 greeting
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Fight")}},                                      // 1
      {{WaitFor("Tutorial/Frame")}, {Tap(kStages + "1"), Wait(30), FindPopup()}},                // 2 the map
      {then(CloseTheIntro(), {WaitFor("Tutorial/Body")}), {Tap("Tutorial/Overlay")}},             // 3 battlefield
      {{WaitFor("Tutorial/Frame")}, {Tap(kHud + "SpawnGroup/SpawnButtonHunter")}},                // 4
      {{WaitFor("Tutorial/Frame")}, {Tap("Tutorial/Frame/Tap")}},                                 // 5 the hunter
      {{WaitFor("Tutorial/Body")}, {Drag(380, 320, 640, 320, 2.0)}},                              // 6 joystick
      {{WaitFor("Tutorial/Frame")}, {Tap("SlingCamera/UI/DropSelection")}},                       // 7
      {{WaitFor("Tutorial/Frame", 60)}, {Tap(kHud + "SpawnGroup/SpawnButtonSwordMan")}},          // 8
      {{WaitFor("Tutorial/Frame", 60)}, {Tap(kHud + "SpawnGroup/SpawnButtonSwordMan")}},          // 9
      {{WaitFor("Tutorial/Arrow", 60)}, {Drag(1400, 540, 900, 540, 0.5)}},                        // 10 swipe
      {{WaitFor("Tutorial/Body", 200)}, {Tap("Tutorial/Overlay")}},                               // 11 bot attack
      {{WaitFor("Tutorial/Frame")}, then({Tap(kHud + "CommandGroup/Attack")}, WinTheBattle())},   // 12
      {{WaitFor("Tutorial/Body")}, {Tap("Tutorial/Overlay")}},                                    // 13 rewards
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Fight")}},                                      // 14
      {{WaitFor("Tutorial/Frame")}, {Tap(kStages + "2"), Wait(30), FindPopup()}},                // 15
      {then(CloseTheIntro(), {WaitFor("Tutorial/Frame")}), {Tap(kHud + "MagicBook")}},            // 16
      {{WaitFor("Tutorial/Frame")},
       then({Tap("BattleSceneManager/PopupMagicBook/Content/Books/Book0"), Wait(30), Get(kBooks)},
            WinTheBattle())},                                                                    // 17
      {{WaitFor("Tutorial/Frame")},
       then({Tap(kHome + "Fight"), WaitFor(kMap, 5), Wait(60), Tap(kStages + "3"), WaitFor(kPopup, 5), Wait(30),
             Tap(kPopup + "/Content/Play")},
            WinTheBattle())},                                                                    // 18
      // The Bowman's page opens in the character view; the player looks at it and goes back home.
      {{WaitFor("Tutorial/Frame", 60)},
       {Tap("Tutorial/Frame/Tap"), WaitFor(kView, 5), Wait(60), Get(kView + "/Header/Name"),
        Get(kView + "/Panel/Groups/Skill"), Tap(kView + "/Back"), Wait(30)}},                     // 19 the Bowman
      {{WaitFor("Tutorial/Body")}, {Tap("Tutorial/Overlay")}},                                    // 20
  };
  std::vector<Json> commands;
  struct Probe {
    size_t guide, target;
    int step;
  };
  std::vector<Probe> probes;
  for (size_t i = 0; i < moves.size(); ++i) {
    commands.insert(commands.end(), moves[i].before.begin(), moves[i].before.end());
    commands.push_back(Wait(30));
    const std::string target = steps["steps"][i].value("targetButton", "");
    probes.push_back({commands.size(), commands.size() + 1, static_cast<int>(i)});
    commands.push_back(Get("Tutorial"));
    commands.push_back(IsKeyword(target) ? Get("Tutorial/Overlay") : Get(target));
    commands.insert(commands.end(), moves[i].action.begin(), moves[i].action.end());
    commands.push_back(Wait(10));
  }
  // Checkpoint 21: Fight now offers the modes, the campaign its map, and a stage its popup.
  const size_t guideAt21 = commands.size();
  commands.push_back(Get("Tutorial"));
  commands.push_back(Get("Tutorial/Overlay"));
  commands.push_back(Tap(kHome + "Fight"));
  commands.push_back(WaitFor("MenuSceneManager/PanelModeSelection", 5));
  commands.push_back(Wait(40));
  commands.push_back(Tap("MenuSceneManager/PanelModeSelection/Content/Modes/Campaign"));
  commands.push_back(WaitFor(kMap, 5));
  commands.push_back(Wait(60));
  const size_t nextStage = commands.size();
  commands.push_back(Get(kStages + "4"));
  commands.push_back(Tap(kStages + "4"));
  commands.push_back(WaitFor(kPopup, 5));
  commands.push_back(Wait(60));
  const size_t popupAt21 = commands.size();
  commands.push_back(Get(kPopup + "/Content/Title"));
  for (const char* d : {"Easy", "Normal", "Hard"}) commands.push_back(Get(kPopup + "/Content/Difficulties/" + d));
  commands.push_back(Get(kPopup + "/Content/Play"));

  std::string input;
  for (const Json& c : commands) input += c.dump() + "\n";
  gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--drive", "-"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), commands.size()) << r.out;
  for (size_t i = 0; i < a.size(); ++i) {
    // Battle orders may fall on a moment their button is gone (the battle won); everything else must answer.
    const bool order = commands[i]["cmd"] == "tap" && commands[i]["path"].get<std::string>().rfind(kHud, 0) == 0;
    if (!order) {
      ASSERT_TRUE(a[i].value("ok", false)) << i << ": " << commands[i].dump() << " -> " << a[i].dump();
    }
  }
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.step);
    EXPECT_EQ(StepIndex(a[p.guide]), p.step);
    EXPECT_EQ(a[p.target]["active"], true) << "the step's target is on screen while it shows";
  }
  // Below checkpoint 18 the guide's stage taps start their battle at once, on Easy.
  std::vector<size_t> finds;
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i]["cmd"] == "find") finds.push_back(i);
  ASSERT_EQ(finds.size(), 2u);
  for (size_t i : finds) EXPECT_TRUE(a[i]["paths"].empty()) << "no stage popup: " << a[i].dump();
  const std::vector<std::string> levels = LevelsStarted(dataDir);
  ASSERT_EQ(levels.size(), 3u) << "the three battles";
  EXPECT_EQ(levels[0], "1_0");
  EXPECT_EQ(levels[1], "2_0");
  EXPECT_EQ(levels[2].rfind("3_", 0), 0u) << levels[2] << ": stage 3 from the popup";

  // The book the guide points at is ready by then: the tap casts it and the dialog closes.
  size_t books = 0;
  for (size_t i = 0; i < commands.size() && !books; ++i)
    if (commands[i]["cmd"] == "get" && commands[i]["path"] == kBooks) books = i;
  ASSERT_NE(books, 0u);
  EXPECT_EQ(a[books]["active"], false) << "the book dialog closes with the cast";
  size_t page = 0;
  for (size_t i = 0; i < commands.size() && !page; ++i)
    if (commands[i]["cmd"] == "get" && commands[i]["path"] == kView + "/Header/Name") page = i;
  ASSERT_NE(page, 0u);
  EXPECT_EQ(a[page].value("text", ""), "Bowman") << "the freed Bowman's page";
  EXPECT_EQ(a[page + 1]["active"], true) << "on its Skill tab";
  EXPECT_EQ(StepIndex(a[guideAt21]), 21) << "the Hoplite's step waits for a later battle";
  EXPECT_EQ(a[guideAt21 + 1]["active"], false) << "nothing shows while the guide waits";
  EXPECT_EQ(a[nextStage]["active"], true);
  EXPECT_EQ(a[popupAt21].value("text", ""), "STAGE 4") << a[popupAt21].dump();
  for (size_t k = 1; k <= 4; ++k) EXPECT_EQ(a[popupAt21 + k]["active"], true) << "difficulties and Play: " << k;
  const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save.value("tutorialCheckpoint", -1), 21);
  ASSERT_TRUE(save.contains("magicBookQtt") && save["magicBookQtt"].is_array() && !save["magicBookQtt"].empty());
  EXPECT_EQ(save["magicBookQtt"][0], 0) << "the guide's book was cast";
}

TEST_F(TutorialRunTest, LeavingTheFirstBattleStartsItsStepsAgainAtFight) {
  // Into the first battle as the guide leads, then the game ends there.
  std::vector<Json> commands = {WaitFor("Tutorial/Overlay", 20), Wait(30), Tap("Tutorial/Overlay"), Wait(10),
                                WaitFor("Tutorial/Frame"),       Wait(30), Tap(kHome + "Fight"),      Wait(10),
                                WaitFor("Tutorial/Frame"),       Wait(30), Tap(kStages + "1")};
  for (const Json& j : CloseTheIntro()) commands.push_back(j);
  commands.push_back(WaitFor("Tutorial/Body"));
  std::string input;
  for (const Json& c : commands) input += c.dump() + "\n";
  gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--drive", "-"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save.value("tutorialCheckpoint", -1), 1) << "the battle's steps store no checkpoint";

  gamerun::RunResult again = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--drive", "-"},
                                   WaitFor("Tutorial/Frame", 20).dump() + "\n" + Wait(30).dump() + "\n" +
                                       Get("Tutorial").dump() + "\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::vector<Json> b = again.answers();
  ASSERT_EQ(b.size(), 3u) << again.out;
  for (const Json& answer : b) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(StepIndex(b[2]), 1) << "back at the Fight button";
}

}  // namespace
