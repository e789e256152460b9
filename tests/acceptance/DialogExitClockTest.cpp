// Every way out of the pause and result dialogs, through the real binary: afterwards game time runs, the
// loading cover has closed and the next scene plays (a battle shows its intro, the menu takes a tap).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace dialogexitclocktest {

using namespace gamerun::drive;

using Json = nlohmann::json;


const std::string kPause = "BattleSceneManager/PopupPause/Content/";
const std::string kYes = "SetupSceneManager/PopupMessage/Content/Yes";
const std::string kNo = "SetupSceneManager/PopupMessage/Content/No";
const std::string kIntro = "BattleSceneManager/PopupStageIntro";
constexpr int kAnimation = 40;  // frames: past any dialog animation

// Past the intro (the runner closes it), then the pause dialog.
std::vector<Json> OpenPause() {
  return {WaitFor(kIntro, 30),
          {{"cmd", "wait_for"}, {"path", kIntro}, {"active", false}, {"timeout", 30}},
          Wait(60),
          Tap("BattleSceneManager/PanelBattleMainMenu/Pause"),
          Wait(kAnimation)};
}


struct ExitCase {
  const char* name;
  std::vector<std::string> flags;
  std::vector<Json> steps;  // up to and including the exit
  const char* scene;        // where the exit leads
  bool olympusMenu = false; // the menu comes back on the Olympus menu
};

class DialogExitClockTest : public gamerun::GameRunTest {
 protected:
  // Runs the case, then checks the clock, the loading cover and the next scene.
  void Check(const ExitCase& c) {
    SCOPED_TRACE(c.name);
    WriteGuideDoneSave(dir / c.name);  // these runs are not about the guide
    std::vector<Json> commands = c.steps;
    const size_t exitEnd = commands.size();
    const bool battle = std::string(c.scene) == "Battle";
    commands.push_back(Wait(200));  // the victory dialog continues 2 s after the tap
    commands.push_back(Scenes());                  // exitEnd + 1
    commands.push_back(Get("Panels/Loading"));     // + 2
    commands.push_back(Wait(30));                  // + 3
    commands.push_back(Wait(30));                  // + 4
    // The next scene plays: a battle reaches its intro, the menu opens its stage map (or comes back on
    // the Olympus menu, whose stages still pay today).
    if (battle) {
      commands.push_back({{"cmd", "find"}, {"name", "PanelBattleMainMenu"}});
    } else if (c.olympusMenu) {
      commands.push_back(WaitFor("MenuSceneManager/PanelOlympus", 5));
    } else {
      commands.push_back(Tap("MenuSceneManager/PanelHome/Buttons/Fight"));
      commands.push_back(WaitFor("MenuSceneManager/PanelModeSelection", 5));
      commands.push_back(Wait(40));
      commands.push_back(Tap("MenuSceneManager/PanelModeSelection/Content/Modes/Campaign"));
      commands.push_back(WaitFor("MenuSceneManager/PanelMapView", 5));
    }
    gamerun::RunResult run = Drive(commands, c.flags, dir / c.name);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> a = run.answers();
    ASSERT_GE(a.size(), commands.size()) << run.out << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    for (size_t i = 0; i < commands.size(); ++i)
      ASSERT_TRUE(a[i].value("ok", false)) << commands[i].dump() << " -> " << a[i].dump();
    bool loaded = false;
    for (const Json& scene : a[exitEnd + 1]["scenes"]) loaded = loaded || scene.value("name", "") == c.scene;
    EXPECT_TRUE(loaded) << a[exitEnd + 1].dump();
    EXPECT_FALSE(a[exitEnd + 2].value("active", true)) << "the loading cover closed";
    EXPECT_GT(a[exitEnd + 4]["time"].get<double>(), a[exitEnd + 3]["time"].get<double>()) << "game time runs";
    if (battle) {
      EXPECT_FALSE(a.back()["paths"].empty()) << "the battle screen opened";
    }
    lastErr = run.err;
    lastDataDir = dir / c.name;
  }

  int HellAttemptsLeft() const {
    const Json save = Json::parse(gamerun::ReadAll(lastDataDir / "PlayerRoammingData.json"), nullptr, false);
    if (!save.is_object()) return -100;
    // The campaign record ("06") keeps the attempts as "09".
    if (!save.contains("06") || !save["06"].contains("09")) return -100;
    return save["06"]["09"].get<int>();
  }

  std::string lastErr;
  std::filesystem::path lastDataDir;
};

TEST_F(DialogExitClockTest, EveryWayOutOfThePauseDialogLeavesTheGameRunning) {
  const std::vector<std::string> campaign{"--battle", "0:1:1", "--seed", "2"};
  const ExitCase cases[] = {
      {"resume", campaign, Then(OpenPause(), {Tap(kPause + "Resume"), Wait(kAnimation)}), "Battle"},
      {"main-menu-yes", campaign, Then(OpenPause(), {Tap(kPause + "MainMenu"), Wait(kAnimation), Tap(kYes)}), "Menu"},
      {"main-menu-no-then-resume", campaign,
       Then(OpenPause(), {Tap(kPause + "MainMenu"), Wait(kAnimation), Tap(kNo), Wait(kAnimation),
                          Tap(kPause + "Resume"), Wait(kAnimation)}),
       "Battle"},
      {"restart-yes", campaign, Then(OpenPause(), {Tap(kPause + "Restart"), Wait(kAnimation), Tap(kYes)}), "Battle"},
      {"restart-no-then-resume", campaign,
       Then(OpenPause(), {Tap(kPause + "Restart"), Wait(kAnimation), Tap(kNo), Wait(kAnimation),
                          Tap(kPause + "Resume"), Wait(kAnimation)}),
       "Battle"},
  };
  for (const ExitCase& c : cases) Check(c);
}

TEST_F(DialogExitClockTest, HellRestartsSpendTheDaysAttemptsThenLeadToTheMenu) {
  // Five attempts a day: each restart takes one and plays again; the sixth leads to the menu.
  std::vector<Json> steps;
  for (int i = 0; i < 5; ++i) steps = Then(Then(steps, OpenPause()), {Tap(kPause + "Restart"), Wait(kAnimation), Tap(kYes)});
  Check({"hell-restarts", {"--battle", "2:1:-1", "--seed", "2"}, steps, "Battle"});
  EXPECT_EQ(HellAttemptsLeft(), 0);
  std::vector<Json> noneLeft = Then(Then(steps, OpenPause()), {Tap(kPause + "Restart"), Wait(kAnimation), Tap(kYes)});
  Check({"hell-restart-none-left", {"--battle", "2:1:-1", "--seed", "2"}, noneLeft, "Menu"});
  EXPECT_EQ(HellAttemptsLeft(), 0);
  // With none left, the defeat dialog's "again" leads to the menu as well (after its frozen moment).
  const std::string defeat = "BattleSceneManager/PopupDefeat";
  std::vector<Json> again = Then(steps, {WaitFor(defeat, 900), Wait(180), Tap(defeat + "/Content/Again"),
                                         Wait(kAnimation), Tap(kYes)});
  Check({"hell-again-none-left", {"--battle", "2:1:-1", "--seed", "2", "--max-battle-seconds", "900"}, again, "Menu"});
  EXPECT_EQ(HellAttemptsLeft(), 0);
  // Leaving for the menu takes no attempt.
  Check({"hell-main-menu-yes", {"--battle", "2:1:-1", "--seed", "2"},
         Then(OpenPause(), {Tap(kPause + "MainMenu"), Wait(kAnimation), Tap(kYes)}), "Menu"});
  EXPECT_EQ(HellAttemptsLeft(), 5);
}

TEST_F(DialogExitClockTest, EveryWayOutOfTheResultDialogsLeavesTheGameRunning) {
  const std::string victory = "BattleSceneManager/PopupVictory", defeat = "BattleSceneManager/PopupDefeat",
                    olympus = "BattleSceneManager/PopupOlympusResult";
  const std::vector<std::string> win{"--battle", "0:1:1", "--autoplay", "--seed", "5"};
  const std::vector<std::string> lose{"--battle", "0:1:1", "--seed", "5"};
  const std::vector<std::string> hell{"--battle", "2:1:-1", "--seed", "5", "--max-battle-seconds", "900"};
  // The hell result freezes the game 2 s after it opens; its buttons must thaw it.
  const ExitCase cases[] = {
      {"victory-continue", win, {WaitFor(victory, 600), Wait(kAnimation), Tap(victory + "/Content/Continue")}, "Menu"},
      {"victory-try-again", win, {WaitFor(victory, 600), Wait(kAnimation), Tap(victory + "/Content/TryAgain")},
       "Battle"},
      {"defeat-continue", lose, {WaitFor(defeat, 600), Wait(kAnimation), Tap(defeat + "/Content/Continue")}, "Menu"},
      {"defeat-again", lose, {WaitFor(defeat, 600), Wait(kAnimation), Tap(defeat + "/Content/Again")}, "Battle"},
      {"hell-again-no-then-continue", hell,
       {WaitFor(defeat, 900), Wait(180), Tap(defeat + "/Content/Again"), Wait(kAnimation), Tap(kNo), Wait(kAnimation),
        Tap(defeat + "/Content/Continue")},
       "Menu"},
      {"hell-continue", hell, {WaitFor(defeat, 900), Wait(180), Tap(defeat + "/Content/Continue")}, "Menu"},
      {"hell-again-yes", hell,
       {WaitFor(defeat, 900), Wait(180), Tap(defeat + "/Content/Again"), Wait(kAnimation), Tap(kYes)}, "Battle"},
      {"olympus-continue", {"--battle", "1:0:-1", "--seed", "5"},
       {WaitFor(olympus, 600), Wait(kAnimation), Tap(olympus + "/Content/Continue")}, "Menu", true},
  };
  for (const ExitCase& c : cases) Check(c);
}

}  // namespace dialogexitclocktest
