// The first-play guide through the real binary: a new player follows its steps by tapping what they point
// at, from the intro through the campaign map and the first three battles to the stage popup, and every
// step's target is on screen while the step shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace tutorialruntest {

using namespace gamerun::drive;

using Json = nlohmann::json;

Json Drag(float x0, float y0, float x1, float y1, double seconds) {
  return {{"cmd", "drag"}, {"from", {x0, y0}}, {"to", {x1, y1}}, {"seconds", seconds}};
}
// The PC edition's stick: a key held that long.
std::vector<Json> HoldKey(const std::string& key, double seconds) {
  return {{{"cmd", "key"}, {"key", key}, {"action", "down"}},
          {{"cmd", "wait"}, {"seconds", seconds}},
          {{"cmd", "key"}, {"key", key}, {"action", "up"}}};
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
const std::string kSkill0 = kView + "/Panel/Groups/Skill/Skill0";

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

// A battle's one-time notice (the auto skill, the double speed) over the battle.
std::vector<Json> CloseTheNotice() {
  return {WaitFor("SetupSceneManager/PopupMessage", 10), Wait(30), Tap("SetupSceneManager/PopupMessage/Content/Single")};
}

// Plays a campaign stage from the home screen through the mode choice and the stage popup. A warrior a
// victory freed holds the home screen while he leaves the stone.
std::vector<Json> PlayFromHome(int stage) {
  return {{{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}, {"timeout", 30}},
          Wait(360),
          Tap(kHome + "Fight"),
          WaitFor("MenuSceneManager/PanelModeSelection", 5),
          Wait(40),
          Tap("MenuSceneManager/PanelModeSelection/Content/Modes/Campaign"),
          WaitFor(kMap, 5),
          Wait(60),
          Tap(kStages + std::to_string(stage)),
          WaitFor(kPopup, 5),
          Wait(30),
          Get(kPopup + "/Content/Title"),
          Get(kPopup + "/Content/Difficulties/Easy"),
          Get(kPopup + "/Content/Difficulties/Normal"),
          Get(kPopup + "/Content/Difficulties/Hard"),
          Tap(kPopup + "/Content/Play")};
}

TEST_F(TutorialRunTest, ANewPlayerFollowsTheGuideFromTheIntroThroughEveryStepToItsEnd) {
  const Json steps =
      Json::parse(gamerun::ReadAll(std::filesystem::path(MB_SOURCE_DIR) / "resources" / "TutorialStepsData.json"));
  const size_t count = steps["steps"].size();
  ASSERT_EQ(count, 37u) << "the moves below follow the shipped list";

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
  auto join = [](std::initializer_list<std::vector<Json>> parts) {
    std::vector<Json> all;
    for (const std::vector<Json>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<Move> moves = {
      {{WaitFor("Tutorial/Overlay", 20)}, {Tap("Tutorial/Overlay")}},                             // 0 greeting
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Fight")}},                                      // 1
      {{WaitFor("Tutorial/Frame")}, {Tap(kStages + "1"), Wait(30), FindPopup()}},                // 2 the map
      {then(CloseTheIntro(), {WaitFor("Tutorial/Body")}), {Tap("Tutorial/Overlay")}},             // 3 battlefield
      {{WaitFor("Tutorial/Frame")}, {Tap(kHud + "SpawnGroup/SpawnButtonHunter")}},                // 4
      {{WaitFor("Tutorial/Frame")}, {Tap("Tutorial/Frame/Tap")}},                                 // 5 the hunter
      {{WaitFor("Tutorial/Body")}, HoldKey("D", 1.5)},                                             // 6 joystick
      {{WaitFor("Tutorial/Frame")}, {Tap("SlingCamera/UI/DropSelection")}},                       // 7
      {{WaitFor("Tutorial/Frame", 60)}, {Tap(kHud + "SpawnGroup/SpawnButtonSwordMan")}},          // 8
      {{WaitFor("Tutorial/Frame", 60)}, {Tap(kHud + "SpawnGroup/SpawnButtonSwordMan")}},          // 9
      {{WaitFor("Tutorial/Arrow", 60)}, {Drag(1400, 540, 900, 540, 0.5)}},                        // 10 swipe
      {{WaitFor("Tutorial/Body", 200)}, {Tap("Tutorial/Overlay")}},                               // 11 bot attack
      {{WaitFor("Tutorial/Frame")}, then({Tap(kHud + "CommandGroup/Attack")}, WinTheBattle())},   // 12
      {{WaitFor("Tutorial/Body")}, {Tap("Tutorial/Overlay")}},                                    // 13 rewards
      {{WaitFor("Tutorial/Frame")}, {Tap("MenuSceneManager/PanelHome/TopBar/Coins")}},           // 14 the purse
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Fight")}},                                      // 15
      {{WaitFor("Tutorial/Frame")}, {Tap(kStages + "2"), Wait(30), FindPopup()}},                // 16
      {then(CloseTheIntro(), {WaitFor("Tutorial/Frame")}), {Tap(kHud + "MagicBook")}},            // 17
      {{WaitFor("Tutorial/Frame")},
       then({Tap("BattleSceneManager/PopupMagicBook/Content/Books/Book0"), Wait(30), Get(kBooks)},
            WinTheBattle())},                                                                    // 18
      {{WaitFor("Tutorial/Frame")},
       then({Tap(kHome + "Fight"), WaitFor(kMap, 5), Wait(60), Tap(kStages + "3"), WaitFor(kPopup, 5), Wait(30),
             Tap(kPopup + "/Content/Play")},
            WinTheBattle())},                                                                    // 19
      // The Bowman's page opens in the character view on its Skill tab.
      {{WaitFor("Tutorial/Frame", 60)},
       {Tap("Tutorial/Frame/Tap"), WaitFor(kView, 5), Get(kView + "/Header/Name"), Get(kView + "/Panel/Groups/Skill")}},  // 20
      {{WaitFor("Tutorial/Frame")}, {Tap(kView + "/Panel/Tabs/Skill")}},                         // 21
      {{WaitFor("Tutorial/Frame")},
       {Get(kSkill0 + "/ProgressText"), Tap(kSkill0 + "/Upgrade/Button"), Wait(30), Get(kSkill0 + "/ProgressText")}},  // 22
      {{WaitFor("Tutorial/Frame")}, {Tap(kView + "/Back"), Wait(30)}},                            // 23
  };
  // Past the character view: Fight offers the modes, the campaign its map, and a stage its popup; the Hoplite
  // freed by stage 4 comes in stage 5, which opens without an intro.
  const std::vector<Move> later = {
      {join({PlayFromHome(4), CloseTheIntro(), CloseTheNotice(), WinTheBattle(), PlayFromHome(5),
             {WaitFor("Tutorial/Frame", 60)}}),
       {Tap(kHud + "SpawnGroup/SpawnButtonHoplite")}},                                           // 24
      {{WaitFor("Tutorial/Frame", 60)}, {Tap("Tutorial/Frame/Tap")}},                             // 25
      {{WaitFor("Tutorial/Body", 300)}, then({Tap("Tutorial/Overlay")}, WinTheBattle())},          // 26 losses
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Guide")}},                                      // 27
      {{WaitFor("Tutorial/Frame")}, {Tap("MenuSceneManager/PopupGuide/Content/Close")}},         // 28
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Chest")}},                                      // 29
      {{WaitFor("Tutorial/Frame")}, {Tap("MenuSceneManager/PopupChestMain/Content/Close")}},     // 30
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Shop")}},                                       // 31
      {{WaitFor("Tutorial/Frame")}, {Tap("SetupSceneManager/PopupShop/Content/Close")}},         // 32
      // A setup screen: the menus make the home panel anew under it, and the guide goes on.
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "MagicShop")}},                                  // 33
      {{WaitFor("Tutorial/Frame")}, {Tap("SetupSceneManager/PanelMagicShop/Close")}},             // 34
      {{WaitFor("Tutorial/Frame")}, {Tap(kHome + "Setting")}},                                    // 35
      {{WaitFor("Tutorial/Frame")}, {Tap("MenuSceneManager/PopupSetting/Content/Close")}},       // 36
  };
  std::vector<Json> commands;
  struct Probe {
    size_t guide, target;
    int step;
  };
  std::vector<Probe> probes;
  auto follow = [&](const std::vector<Move>& list, size_t first) {
    for (size_t k = 0; k < list.size(); ++k) {
      const size_t i = first + k;
      commands.insert(commands.end(), list[k].before.begin(), list[k].before.end());
      commands.push_back(Wait(30));
      const std::string target = steps["steps"][i].value("targetButton", "");
      probes.push_back({commands.size(), commands.size() + 1, static_cast<int>(i)});
      commands.push_back(Get("Tutorial"));
      commands.push_back(IsKeyword(target) ? Get("Tutorial/Overlay") : Get(target));
      commands.insert(commands.end(), list[k].action.begin(), list[k].action.end());
      commands.push_back(Wait(10));
    }
  };
  follow(moves, 0);
  const size_t guideAfterView = commands.size();
  commands.push_back(Get("Tutorial"));
  commands.push_back(Get("Tutorial/Overlay"));
  commands.push_back(Get(kHome + "Fight"));
  follow(later, moves.size());
  const size_t guideAtEnd = commands.size();
  commands.push_back(Wait(60));
  commands.push_back(Get("Tutorial"));
  commands.push_back(Get("Tutorial/Overlay"));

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
  ASSERT_EQ(probes.size(), count);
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
  ASSERT_EQ(levels.size(), 5u) << "the five battles";
  EXPECT_EQ(levels[0], "1_0");
  EXPECT_EQ(levels[1], "2_0");
  for (size_t k = 2; k < 5; ++k)
    EXPECT_EQ(levels[k].rfind(std::to_string(k + 1) + "_", 0), 0u) << levels[k] << ": from the stage popup";

  // The book the guide points at is ready by then: the tap casts it and the dialog closes.
  auto firstGet = [&](const std::string& path) {
    for (size_t i = 0; i < commands.size(); ++i)
      if (commands[i]["cmd"] == "get" && commands[i]["path"] == path) return i;
    return size_t{0};
  };
  const size_t books = firstGet(kBooks);
  ASSERT_NE(books, 0u);
  EXPECT_EQ(a[books]["active"], false) << "the book dialog closes with the cast";
  const size_t page = firstGet(kView + "/Header/Name");
  ASSERT_NE(page, 0u);
  EXPECT_EQ(a[page].value("text", ""), "Bowman") << "the freed Bowman's page";
  EXPECT_EQ(a[page + 1]["active"], true) << "on its Skill tab";
  // The first battles' coins pay for one step of his first skill.
  const size_t progress = firstGet(kSkill0 + "/ProgressText");
  ASSERT_NE(progress, 0u);
  EXPECT_EQ(a[progress].value("text", "").rfind("0/", 0), 0u) << a[progress].dump();
  EXPECT_EQ(a[progress + 3].value("text", "").rfind("1/", 0), 0u) << "raised: " << a[progress + 3].dump();
  EXPECT_EQ(StepIndex(a[guideAfterView]), 24) << "the Hoplite's step waits for a later battle";
  EXPECT_EQ(a[guideAfterView + 1]["active"], false) << "nothing shows while the guide waits";
  EXPECT_EQ(a[guideAfterView + 2]["active"], true) << "home again";
  const size_t popup = firstGet(kPopup + "/Content/Title");
  ASSERT_NE(popup, 0u);
  EXPECT_EQ(a[popup].value("text", ""), "STAGE 4") << a[popup].dump();
  for (size_t k = 1; k <= 3; ++k) EXPECT_EQ(a[popup + k]["active"], true) << "its difficulties: " << k;
  EXPECT_EQ(StepIndex(a[guideAtEnd + 1]), static_cast<int>(count)) << "every step done";
  EXPECT_EQ(a[guideAtEnd + 2]["active"], false);
  const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save.value("tutorialCheckpoint", -1), static_cast<int>(count));
  ASSERT_TRUE(save.contains("magicBookQtt") && save["magicBookQtt"].is_array() && !save["magicBookQtt"].empty());
  EXPECT_EQ(save["magicBookQtt"][0], 0) << "the guide's book was cast";
}

// A player who quits where a step stores its checkpoint comes back to a step on the home screen that points
// at something there: each resume point outside a battle, from a save at that checkpoint.
TEST_F(TutorialRunTest, AResumedGuideShowsItsStepOverWhatItPointsAtOnTheHomeScreen) {
  const Json steps =
      Json::parse(gamerun::ReadAll(std::filesystem::path(MB_SOURCE_DIR) / "resources" / "TutorialStepsData.json"));
  struct Case {
    int checkpoint;
    bool bowmanFreed;
  };
  // 15: quit between the second Fight and the map; 20: in the Bowman's page; 29..35: in a feature's popup.
  const Case cases[] = {{1, false},  {13, false}, {14, false}, {15, false}, {19, false}, {20, true},
                        {27, true},  {29, true},  {31, true},  {33, true},  {35, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkpoint);
    const std::filesystem::path folder = dir / ("resume" + std::to_string(c.checkpoint));
    const gamerun::RunResult first =
        Spawn({MB_BINARY, "--headless", "--data-dir", folder.string(), "--frames", "30"}, "");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    Json save = Json::parse(gamerun::ReadAll(folder / "PlayerRoammingData.json"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    save["tutorialCheckpoint"] = c.checkpoint;
    save["totalTimePlayed"] = 600;  // not a new player: no intro
    if (c.bowmanFreed) save["units"][3]["isUnlocked"] = true;
    std::ofstream(folder / "PlayerRoammingData.json", std::ios::trunc) << save.dump();

    const std::string target = steps["steps"][static_cast<size_t>(c.checkpoint)].value("targetButton", "");
    std::vector<Json> commands{WaitFor("Tutorial/Body", 20), Wait(30), Get("Tutorial"),
                               IsKeyword(target) ? Get("Tutorial/Frame") : Get(target)};
    if (target == "ANYWHERE") commands.back() = Get("Tutorial/Overlay");
    // Led on from the home screen: the guide's Fight opens the map, whose stage the next step shows.
    if (c.checkpoint == 15)
      for (const Json& j : {Tap(kHome + "Fight"), WaitFor(kMap, 5), Wait(60), Get("Tutorial"), Get(kStages + "2")})
        commands.push_back(j);
    std::string input;
    for (const Json& j : commands) input += j.dump() + "\n";
    const gamerun::RunResult r =
        Spawn({MB_BINARY, "--headless", "--data-dir", folder.string(), "--drive", "-"}, input);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Json> a = r.answers();
    ASSERT_EQ(a.size(), commands.size()) << r.out;
    for (const Json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_EQ(StepIndex(a[2]), c.checkpoint);
    EXPECT_EQ(a[3]["active"], true) << a[3].dump();
    if (c.checkpoint == 15) {
      EXPECT_EQ(StepIndex(a[7]), 16);
      EXPECT_EQ(a[8]["active"], true) << "the map's stage 2";
    }
  }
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

}  // namespace tutorialruntest
