// Into each battle mode from the home screen through the real binary: the mode choice starts a hell
// night at the cost of one of the day's attempts, and the Olympus menu starts its first stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace modeselectionruntest {

using namespace gamerun::drive;

using Json = nlohmann::json;


// Each test scripts one headless game process: JSON drive commands go in on standard input, and
// the answers come back as a list that is checked by position. Run puts a shared lead-in in front
// of a test's own commands and strips its answers again, so index 0 is the test's first command.
// Adding or removing a command shifts every later index. The save must be written before Run,
// because the process loads it at start. MapRecord reads the save back after the process has
// ended, which checks the stored state apart from the labels on screen.
const std::string kModes = "MenuSceneManager/PanelModeSelection";
const std::string kOlympus = "MenuSceneManager/PanelOlympus";

// The text of a `get` answer's Text component ("" when absent).
std::string TextOf(const Json& answer) {
  if (!answer.contains("components")) return "";
  for (const Json& c : answer["components"])
    if (c.value("type", "") == "Text") return c.value("text", "");
  return "";
}

class ModeSelectionRunTest : public gamerun::GameRunTest {
 protected:
  // Returns only the answers to the given commands. A failed command is reported with its own text
  // beside its answer, but the run still returns, so callers check the size before indexing.
  std::vector<Json> Run(std::vector<Json> commands) {
    // Six lead-in commands, from start-up to the settled mode choice. The erase at the end of Run
    // counts on exactly six.
    std::vector<Json> all{Wait(6),
                          {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 20}},
                          {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}, {"timeout", 20}},
                          Tap("MenuSceneManager/PanelHome/Buttons/Fight"), WaitFor(kModes, 5), Wait(50)};
    all.insert(all.end(), commands.begin(), commands.end());
    std::string input;
    for (const Json& c : all) input += c.dump() + "\n";
    gamerun::RunResult run = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--seed", "5",
                                    "--drive", "-"},
                                   input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Json> answers = run.answers();
    EXPECT_GE(answers.size(), all.size()) << run.err;
    // The expectations above do not stop the test, so the loop is bounded by both lists in case
    // the process ended early.
    for (size_t i = 0; i < answers.size() && i < all.size(); ++i)
      EXPECT_TRUE(answers[i].value("ok", false)) << all[i].dump() << " -> " << answers[i].dump();
    // Drops the lead-in answers. With 29 answers 23 remain; with only 4 the min keeps the erase
    // inside the vector and nothing remains.
    answers.erase(answers.begin(), answers.begin() + std::min<size_t>(answers.size(), 6));
    return answers;
  }
  // The map record ("06") of the saved game.
  Json MapRecord() const {
    // Parsing without exceptions turns a missing or broken save into a value that is no object.
    // The caller then gets null, on which contains("09") is false, so the test fails with a
    // message instead of throwing.
    const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
    return save.is_object() && save.contains("06") ? save["06"] : Json();
  }
};

// Past the battle's intro, then out through the pause dialog's main-menu button: eight commands.
std::vector<Json> LeaveBattle() {
  return {Wait(200), Tap("BattleSceneManager/PopupStageIntro/Content/Close"), Wait(40),
          Tap("BattleSceneManager/PanelBattleMainMenu/Pause"), Wait(40),
          Tap("BattleSceneManager/PopupPause/Content/MainMenu"), Wait(40),
          Tap("SetupSceneManager/PopupMessage/Content/Yes")};
}


TEST_F(ModeSelectionRunTest, TheHellButtonSpendsOneAttemptAndLeavingTheNightDoesNotGiveItBack) {
  // With the guide unfinished, Fight goes straight to the campaign map and the mode choice never
  // opens.
  WriteGuideDoneSave();
  const std::string hell = kModes + "/Content/Modes/Hell";
  std::vector<Json> steps{Get(hell + "/Text - Status"), Get(hell + "/Text - Number"),               // 0, 1
                          Get(kModes + "/Content/Modes/Campaign/Text - Status"),                   // 2
                          Get(kModes + "/Content/Modes/Olympus/Text - Status"),                    // 3
                          Wait(1), Tap(hell), Wait(30),                                            // 4..6
                          {{"cmd", "scenes"}}};                                                    // 7
  // Leaving adds eight answers, so the next block starts at 16. The count is read again only after
  // the return to the menu, where a refunded attempt would show as 5/5.
  for (const Json& j : LeaveBattle()) steps.push_back(j);                                         // 8..15
  // The screenshot comes last: once one is taken every later frame is drawn, which is slow.
  for (const Json& j : {Wait(120), {{"cmd", "scenes"}}, Tap("MenuSceneManager/PanelHome/Buttons/Fight"),
                        WaitFor(kModes, 5), Wait(50), Get(hell + "/Text - Number"),                  // 16..21
                        Screenshot((dir / "modes.png").string())})                                         // 22
    steps.push_back(j);
  std::vector<Json> a = Run(steps);
  ASSERT_GE(a.size(), 23u);
  EXPECT_EQ(TextOf(a[0]), "BEST SCORE: 0 NIGHT");
  EXPECT_EQ(TextOf(a[1]), "Attempts: 5/5");
  EXPECT_EQ(TextOf(a[2]), "0% COMPLETED");
  EXPECT_EQ(TextOf(a[3]), "MAX REWARD: 270 COINS") << "60 + 90 + 120 of the three stages";
  EXPECT_EQ(a[7]["active"], "Battle");
  EXPECT_TRUE(HasScene(a[7], "Hell_01")) << a[7].dump();
  EXPECT_EQ(a[17]["active"], "Menu");
  EXPECT_EQ(TextOf(a[21]), "Attempts: 4/5");
  const Json map = MapRecord();
  ASSERT_TRUE(map.contains("09")) << map.dump();
  EXPECT_EQ(map["09"].get<int>(), 4) << "one of the five attempts spent";
}

TEST_F(ModeSelectionRunTest, TheOlympusMenuStartsItsFirstStage) {
  WriteGuideDoneSave();
  const std::string entry = kOlympus + "/Entries/Entry0";
  std::vector<Json> a = Run({Tap(kModes + "/Content/Modes/Olympus"), WaitFor(kOlympus, 5), Wait(70),  // 0..2
                             Get(entry + "/Text - Coin"), Get(entry + "/Text - Cooldown"),             // 3, 4
                             Screenshot((dir / "olympus.png").string()), Tap(entry), Wait(30),              // 5..7
                             {{"cmd", "scenes"}}});                                                   // 8
  ASSERT_GE(a.size(), 9u);
  EXPECT_EQ(TextOf(a[3]), "Max reward: 60");
  // The default of true makes an answer without "active" fail here rather than pass as hidden.
  EXPECT_FALSE(a[4].value("active", true)) << "a full cap shows no count-down";
  EXPECT_EQ(a[8]["active"], "Battle");
  EXPECT_TRUE(HasScene(a[8], "Olympus_00")) << a[8].dump();
}

}  // namespace modeselectionruntest
