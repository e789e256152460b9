// What the player hears, through the real binary and SDL's disk audio driver (the mixed output written
// to a file): the menu's music and clicks, a battle's music and effects, and the pause dialog's two
// switches, which silence them, are kept in the save and survive a restart of the battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace audiooutputtest {

using namespace gamerun::drive;

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Until the intro (a new player's) and the loading cover have gone and the home takes taps.
std::vector<Json> UntilHome() {
  return {{{"cmd", "wait"}, {"frames", 10}},
          {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 20}},
          {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}, {"timeout", 20}}};
}

const std::string kPause = "BattleSceneManager/PopupPause/Content/";
const std::string kIntro = "BattleSceneManager/PopupStageIntro";

std::vector<Json> OpenPause() {
  return {{{"cmd", "wait_for"}, {"path", kIntro}, {"active", true}, {"timeout", 30}},
          {{"cmd", "wait_for"}, {"path", kIntro}, {"active", false}, {"timeout", 30}},
          Wait(30),
          Tap("BattleSceneManager/PanelBattleMainMenu/Pause"),
          Wait(40)};
}

// The toggle's isOn in a `get` answer.
bool IsOn(const Json& answer) {
  for (const Json& c : answer.value("components", Json::array()))
    if (c.value("type", "") == "Toggle") return c.value("isOn", false);
  ADD_FAILURE() << "no toggle in " << answer.dump().substr(0, 300);
  return false;
}

// Samples (signed 16-bit) of the output that are not zero.
int64_t Audible(const fs::path& raw) {
  const std::string pcm = gamerun::ReadAll(raw);
  int64_t count = 0;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    int16_t s;
    std::memcpy(&s, pcm.data() + i, 2);
    count += s != 0 ? 1 : 0;
  }
  return count;
}

class AudioOutputTest : public gamerun::GameRunTest {
 protected:
  std::vector<Json> Run(std::vector<std::string> flags, const std::vector<Json>& commands, bool headless) {
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    std::vector<std::string> argv{MB_BINARY, "--data-dir", dataDir.string()};
    if (headless) argv.push_back("--headless");
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.insert(argv.end(), {"--drive", "-"});
    gamerun::RunResult run = Spawn(argv, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Json> answers = run.answers();
    EXPECT_EQ(answers.size(), commands.size()) << run.out;
    for (size_t i = 0; i < answers.size() && i < commands.size(); ++i)
      EXPECT_TRUE(answers[i].value("ok", false)) << commands[i].dump() << " -> " << answers[i].dump().substr(0, 300);
    return answers;
  }

  // A run in real time (a headless run has no sound) whose mixed output goes to `name`; the number of
  // samples that are not zero.
  int64_t Listen(const std::string& name, std::vector<std::string> flags, const std::vector<Json>& commands) {
    const fs::path raw = dir / name;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    Run(std::move(flags), commands, false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_GT(fs::exists(raw) ? fs::file_size(raw) : 0, 0u) << name << ": the disk driver wrote nothing";
    return Audible(raw);
  }

  // In a headless battle: the pause dialog's switches named in `taps` are pressed, then the battle is
  // restarted and the dialog opened again. Answers the switches' states after the restart.
  std::pair<bool, bool> FlipSwitches(const std::vector<std::string>& taps) {
    std::vector<Json> commands = OpenPause();
    for (const std::string& t : taps) commands.push_back(Tap(kPause + t));
    commands.push_back(Tap(kPause + "Restart"));
    commands.push_back(Wait(40));
    commands.push_back(Tap("SetupSceneManager/PopupMessage/Content/Yes"));
    for (const Json& j : OpenPause()) commands.push_back(j);
    commands.push_back(Get(kPause + "Music"));
    commands.push_back(Get(kPause + "Sound"));
    const std::vector<Json> a = Run({"--battle", "0:1:1", "--seed", "2"}, commands, true);
    if (a.size() < 2) return {true, true};
    return {IsOn(a[a.size() - 2]), IsOn(a[a.size() - 1])};
  }

  // The two volumes of the save's settings record ("03": music "00", sound "01").
  std::pair<double, double> SavedVolumes() const {
    const Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false);
    if (!save.is_object() || !save.contains("03")) return {-1, -1};
    return {save["03"].value("00", -1.0), save["03"].value("01", -1.0)};
  }
};

const std::vector<std::string> kBattle{"--battle", "0:1:1", "--autoplay", "--seed", "5"};

TEST_F(AudioOutputTest, MusicClicksAndBattleSoundsPlayAndThePauseSwitchesSilenceThemForGood) {
  // A new player hears the menu's music once the intro has ended.
  EXPECT_GT(Listen("menu.raw", {}, Then(UntilHome(), {WaitSeconds(1.0)})), 0) << "the menu music";

  // Music off: kept over a restart and in the save.
  EXPECT_EQ(FlipSwitches({"Music"}), std::make_pair(false, true));
  EXPECT_EQ(SavedVolumes(), std::make_pair(0.0, 1.0));
  // Without music the menu's buttons and the battle's steps and hits are still heard.
  EXPECT_GT(Listen("click.raw", {},
                   Then(UntilHome(), {Tap("MenuSceneManager/PanelHome/Buttons/Fight"), WaitSeconds(0.5),
                                      Tap("MenuSceneManager/PanelModeSelection/Content/Close"), WaitSeconds(0.5)})),
            0)
      << "a button's click";
  EXPECT_GT(Listen("effects.raw", kBattle, {WaitSeconds(6.0)}), 0) << "the battle's sound effects";

  // Music back on, sounds off: the battle's music alone.
  EXPECT_EQ(FlipSwitches({"Music", "Sound"}), std::make_pair(true, false));
  EXPECT_EQ(SavedVolumes(), std::make_pair(1.0, 0.0));
  EXPECT_GT(Listen("music.raw", kBattle, {WaitSeconds(2.0)}), 0) << "the battle music";

  // Both off: the whole run is silent.
  EXPECT_EQ(FlipSwitches({"Music"}), std::make_pair(false, false));
  EXPECT_EQ(Listen("silent.raw", kBattle, {WaitSeconds(6.0)}), 0);
}

}  // namespace audiooutputtest
