// A new player's first hour through the real binary, driven one command at a time: the guide followed from
// the intro to checkpoint 21 by what its current step points at, then the campaign, the store, the chests,
// the character view, the magic shop, settings, the profile, Olympus and hell from the menus, with the
// automatic player fighting every battle the menus start. A second start on the same folder finds it all
// kept. The run fails on a missing term, an error line in the log, a sprite a shown screen asks for that no
// file serves, or a game clock that stands still on a screen that should run.
//
// MB_FIRST_HOUR_SHOTS=DIR adds a screenshot of every screen; every frame after the first is then drawn, so
// that run steps 1/20 s at a time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace firsthourruntest {

namespace fs = std::filesystem;
using gamerun::Json;

const std::string kHome = "MenuSceneManager/PanelHome/Buttons/";
const std::string kModes = "MenuSceneManager/PanelModeSelection";
const std::string kMap = "MenuSceneManager/PanelMapView";
const std::string kStages = kMap + "/Scroll/Content/Stages/Stage";
const std::string kPopup = "MenuSceneManager/PopupStageMap";
const std::string kHud = "BattleSceneManager/PanelBattleMainMenu/";
const std::string kIntro = "BattleSceneManager/PopupStageIntro";
const std::string kVictory = "BattleSceneManager/PopupVictory";
const std::string kView = "MenuSceneManager/PanelCharView";
const std::string kShop = "SetupSceneManager/PopupShop/Content/";
const std::string kMessage = "SetupSceneManager/PopupMessage/Content/";
const std::string kChest = "MenuSceneManager/PanelTreasureChest/";
const std::string kSetting = "MenuSceneManager/PopupSetting/Content/";

Json Component(const Json& answer, const std::string& type) {
  for (const Json& c : answer.value("components", Json::array()))
    if (c.value("type", "") == type) return c;
  return Json::object();
}

// One running game whose driver answers each command before the next is sent.
class Session {
 public:
  Session(std::vector<std::string> argv, const fs::path& errFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    if (spawned != 0) pid_ = -1;
  }
  ~Session() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      gamerun::WaitExit(pid_);
    }
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
  }
  bool started() const { return pid_ > 0; }

  // The answer, or null once the game has gone.
  Json Send(const Json& cmd) {
    if (pid_ <= 0) return nullptr;
    const std::string line = cmd.dump() + "\n";
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
    ++sent;
    for (;;) {
      if (const size_t nl = pending_.find('\n'); nl != std::string::npos) {
        Json answer = Json::parse(pending_.substr(0, nl), nullptr, false);
        pending_.erase(0, nl + 1);
        return answer;
      }
      char buffer[65536];
      const ssize_t n = read(fromGame_, buffer, sizeof buffer);
      if (n <= 0) return nullptr;
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }
  // Ends the input, as a player closing the game; the exit code.
  int Finish() {
    close(toGame_);
    toGame_ = -1;
    const int code = gamerun::WaitExit(pid_);
    pid_ = -1;
    return code;
  }
  int sent = 0;

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  std::string pending_;
};

class FirstHourRunTest : public gamerun::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    // The shipped content with the log switch on, so the game's own warnings reach the log.
    resources = dir / "resources";
    fs::copy(fs::path(MB_SOURCE_DIR) / "resources", resources, fs::copy_options::recursive);
    const fs::path settingsPath = resources / "settings" / "GameSettings.json";
    Json settings = Json::parse(gamerun::ReadAll(settingsPath));
    settings["showLog"] = true;
    std::ofstream(settingsPath, std::ios::trunc) << settings.dump(2);
    steps = Json::parse(gamerun::ReadAll(resources / "TutorialStepsData.json"))["steps"];
    if (const char* shots = std::getenv("MB_FIRST_HOUR_SHOTS"); shots && *shots) shotDir = shots;
  }

  void Start() {
    game = std::make_unique<Session>(
        std::vector<std::string>{MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--resources",
                                 resources.string(), "--seed", "7", "--store", "local", "--ads", "watch", "--autoplay",
                                 "--dt", shotDir.empty() ? "0.016666666666666666" : "0.05", "--drive", "-"},
        dir / "stderr.txt");
    ASSERT_TRUE(game->started());
  }

  // Every command but `mayFail` ones must answer ok.
  Json Do(const Json& cmd, bool mayFail = false) {
    Json a = game->Send(cmd);
    if (a.is_null()) {
      ADD_FAILURE() << "the game ended at " << cmd.dump() << "\n" << Tail();
      throw std::runtime_error("game gone");
    }
    if (!mayFail) {
      EXPECT_TRUE(a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
    }
    return a;
  }
  Json Get(const std::string& path) { return Do({{"cmd", "get"}, {"path", path}}, true); }
  bool Shown(const std::string& path) {
    const Json a = Get(path);
    return a.value("ok", false) && a.value("active", false);
  }
  std::string TextAt(const std::string& path) { return Get(path).value("text", std::string("<none>")); }
  double Wait(int frames) { return Do({{"cmd", "wait"}, {"frames", frames}}).value("time", 0.0); }
  void WaitSeconds(double s) { Do({{"cmd", "wait"}, {"seconds", s}}); }
  Json Tap(const std::string& path, bool mayFail = false) { return Do({{"cmd", "tap"}, {"path", path}}, mayFail); }
  bool WaitFor(const std::string& path, double timeout, bool active = true) {
    return Do({{"cmd", "wait_for"}, {"path", path}, {"active", active}, {"timeout", timeout}}, true).value("ok", false);
  }
  std::string ActiveScene() { return Do({{"cmd", "scenes"}}).value("active", ""); }
  int StepIndex() { return Component(Get("Tutorial"), "Tutorial").value("stepIndex", -100); }

  // A screen the player looks at: its clock runs, every sprite its shown images name is recorded, and
  // with MB_FIRST_HOUR_SHOTS a picture is kept.
  void Look(const std::string& name, bool paused = false) {
    SCOPED_TRACE(name);
    const double before = Wait(1);
    const double after = Wait(30);
    if (paused) {
      EXPECT_EQ(after, before) << name << ": the game stands still while paused";
    } else {
      EXPECT_GT(after - before, 0.4) << name << ": the game clock stands still";
    }
    const Json tree = Do({{"cmd", "tree"}});
    std::vector<std::string> images;
    for (const Json& scene : tree.value("scenes", Json::array()))
      for (const Json& root : scene.value("roots", Json::array())) CollectImages(root, "", images);
    for (const std::string& path : images) {
      const std::string sprite = Component(Get(path), "Image").value("sprite", "");
      if (!sprite.empty()) sprites.emplace(sprite, name + ": " + path);
    }
    looked.push_back(name);
    if (!shotDir.empty()) {
      fs::create_directories(shotDir);
      char file[32];
      std::snprintf(file, sizeof file, "%02zu-", looked.size());
      Do({{"cmd", "screenshot"}, {"file", (shotDir / (file + name + ".png")).string()}});
    }
  }
  static void CollectImages(const Json& node, const std::string& parent, std::vector<std::string>& out) {
    if (!node.value("active", false)) return;
    const std::string path = parent.empty() ? node.value("name", "") : parent + "/" + node.value("name", "");
    for (const Json& c : node.value("components", Json::array()))
      if (c == "Image") out.push_back(path);
    for (const Json& child : node.value("children", Json::array())) CollectImages(child, path, out);
  }

  // Follows the guide from wherever it stands: each step shown is done as its target asks; between steps
  // the battles are fought by the automatic player and the screens the guide does not point at are passed
  // as a player would. Ends on the home screen once the guide waits for checkpoint `until`'s step.
  void FollowTheGuide(int until) {
    int quiet = 0;
    std::set<std::string> seen;
    for (int round = 0; round < 4000; ++round) {
      const int step = StepIndex();
      if (Shown("Tutorial/Overlay")) {
        quiet = 0;
        ASSERT_GE(step, 0);
        ASSERT_LT(step, static_cast<int>(steps.size()));
        Wait(30);
        const std::string target = steps[static_cast<size_t>(step)].value("targetButton", "");
        if (target == "ANYWHERE") {
          Tap("Tutorial/Overlay");
        } else if (target == "SWIPE_SCREEN_SIDEWAYS") {
          Do({{"cmd", "drag"}, {"from", {1400, 540}}, {"to", {900, 540}}, {"seconds", 0.5}});
        } else if (target == "MOVE_GAMEPAD_JOYSTICK") {
          // The PC edition steers with the keys.
          Do({{"cmd", "key"}, {"key", "D"}, {"action", "down"}});
          WaitSeconds(1.5);
          Do({{"cmd", "key"}, {"key", "D"}, {"action", "up"}});
        } else if (target.rfind("PLAYER_", 0) == 0 || target == "CLEAR_SELECTED_TROOP") {
          Tap("Tutorial/Frame/Tap");
        } else {
          EXPECT_TRUE(Shown(target)) << "step " << step << ": its target " << target << " is on screen";
          Tap(target);
        }
        guided.insert(step);
        Wait(10);
        continue;
      }
      if (step >= until && ActiveScene() == "Menu" && Shown("MenuSceneManager/PanelHome")) {
        if (++quiet > 6) return;
        Wait(30);
        continue;
      }
      // The guide may be about to show a step (some wait a moment after their screen opens).
      if (++quiet < 4) {
        Wait(30);
        continue;
      }
      auto once = [&](const std::string& screen) {
        if (seen.insert(screen).second) Look(screen);
      };
      if (Shown(kMessage + "Single")) {
        once("notice");
        DismissNotice("guide");
      } else if (Shown(kIntro)) {
        once("battle-intro");
        Tap(kIntro + "/Content/Close", true);
      } else if (Shown(kVictory)) {
        Wait(150);
        once("victory");
        Tap(kVictory + "/Content/Continue", true);
        Wait(60);
      } else if (Shown("BattleSceneManager/PopupDefeat")) {
        ADD_FAILURE() << "a battle of the guide was lost";
        Wait(150);
        Tap("BattleSceneManager/PopupDefeat/Content/Continue", true);
      } else if (Shown(kPopup)) {
        once("stage-popup");
        Tap(kPopup + "/Content/Play");
      } else if (Shown(kView)) {
        once("character-view-bowman");
        Tap(kView + "/Back");
      } else if (Shown(kMap)) {
        once("map");
        Tap(kStages + std::to_string(CurrentStage()));
      } else if (ActiveScene() == "Battle") {
        once("battle");
        Wait(120);
        continue;
      }
      Wait(30);
    }
    FAIL() << "the guide never reached step " << until << " (at " << StepIndex() << ")";
  }
  // The map's open stage, the one a player plays next.
  int CurrentStage() {
    for (int s = 1; s <= 53; ++s)
      if (Component(Get(kStages + std::to_string(s)), "Image").value("sprite", "") == "Icons/map/stage_current")
        return s;
    ADD_FAILURE() << "no open stage on the map";
    return 1;
  }
  // Home after the loading screen and the intro.
  void ToHome() {
    WaitFor("Canvas-Cinematic", 60, false);
    WaitFor("Panels/Loading", 60, false);
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelHome", 30)) << Screens();
    WaitSeconds(1.5);
  }
  // A tap that a player repeats while nothing happens (a screen still busy with an animation).
  bool TapUntil(const std::string& path, const std::string& opens, int tries = 6) {
    for (int i = 0; i < tries; ++i) {
      Tap(path);
      if (WaitFor(opens, 1.5)) return true;
    }
    return false;
  }
  // What is on screen: the shown screens (objects with a canvas) of the loaded scenes, for failure messages.
  std::string Screens() {
    std::string out = ActiveScene() + ":";
    const Json tree = Do({{"cmd", "tree"}});
    for (const Json& scene : tree.value("scenes", Json::array()))
      for (const Json& root : scene.value("roots", Json::array())) {
        if (!root.value("active", false)) continue;
        for (const Json& child : root.value("children", Json::array())) {
          const Json comps = child.value("components", Json::array());
          if (child.value("active", false) && std::find(comps.begin(), comps.end(), "Canvas") != comps.end())
            out.append(" ").append(root.value("name", "")).append("/").append(child.value("name", ""));
        }
      }
    if (Shown(kMessage + "Text")) out.append(" [").append(TextAt(kMessage + "Text")).append("]");
    return out;
  }
  // A notice the game shows (a feature unlocked, a reward) is read and closed.
  void DismissNotice(const std::string& where) {
    if (!Shown(kMessage + "Single")) return;
    notices.push_back(where + ": " + TextAt(kMessage + "Text"));
    Tap(kMessage + "Single");
    WaitSeconds(0.5);
  }
  void ClosePopupMessage() {
    if (Shown(kMessage + "Single")) Tap(kMessage + "Single");
    else if (Shown(kMessage + "Yes")) Tap(kMessage + "Yes");
    WaitSeconds(1);
  }
  // The Hunter's steps bought towards its first skill's next level.
  static int SkillSteps(const Json& save) {
    const Json hunter = save.value("units", Json::array()).size() > 1 ? save["units"][1] : Json::object();
    const Json steps = hunter.value("00", Json::array());
    return steps.empty() || !steps[0].is_number() ? 0 : steps[0].get<int>();
  }
  Json Save() { return Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false); }
  std::string Tail() {
    const std::string err = gamerun::ReadAll(dir / "stderr.txt");
    return err.substr(err.size() > 4000 ? err.size() - 4000 : 0);
  }
  // The log's error lines and missing terms.
  std::vector<std::string> LogFaults() {
    std::vector<std::string> faults;
    std::istringstream log(gamerun::ReadAll(dataDir / "mythbattle.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("error: ", 0) != 0 && lines[i].find("Term not found") == std::string::npos) continue;
      // With the two lines before it, to tell where in the run it came.
      std::string fault = lines[i];
      for (size_t k = i > 2 ? i - 2 : 0; k < i; ++k) fault.append("\n    after: ").append(lines[k]);
      faults.push_back(fault);
    }
    return faults;
  }
  // Sprites named on shown screens that no file of the content serves.
  std::vector<std::string> MissingSprites() const {
    std::vector<std::string> missing;
    for (const auto& [sprite, where] : sprites) {
      bool found = false;
      for (const char* ext : {".svg", ".png", ".jpg"}) found = found || fs::exists(resources / (sprite + ext));
      if (!found) missing.push_back(sprite + " (" + where + ")");
    }
    return missing;
  }

  fs::path resources, shotDir;
  Json steps;
  std::unique_ptr<Session> game;
  std::map<std::string, std::string> sprites;  // sprite → the first screen and object that showed it
  std::vector<std::string> looked;
  std::vector<std::string> notices;
  std::set<int> guided;
};

TEST_F(FirstHourRunTest, ANewPlayersFirstHourReachesEveryScreenByPlayAndIsKeptForTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(Start());
  try {
    // The intro, then the guide to checkpoint 21: three battles, the Bowman freed.
    Do({{"cmd", "wait"}, {"frames", 10}});
    ASSERT_TRUE(WaitFor("Tutorial/Overlay", 60)) << Tail();
    Look("home-guide");
    ASSERT_NO_FATAL_FAILURE(FollowTheGuide(21));
    for (int s = 0; s <= 20; ++s) EXPECT_TRUE(guided.count(s)) << "step " << s << " was shown and done";
    // The Bowman's page and its upgrade end at checkpoint 24, past 21.
    EXPECT_EQ(Save().value("tutorialCheckpoint", -1), 24);

    // Home, with the army lined up; Fight offers the modes, the campaign its map.
    Look("home");
    EXPECT_GE(Do({{"cmd", "find"}, {"name", "Bowman"}})["paths"].size(), 1u) << "the freed Bowman in the line-up";
    const int moneyBefore = Save().value("money", 0);
    ASSERT_TRUE(TapUntil(kHome + "Fight", kModes)) << Screens();
    WaitSeconds(1);
    Look("mode-selection");
    Tap(kModes + "/Content/Modes/Campaign");
    ASSERT_TRUE(WaitFor(kMap, 5)) << Screens();
    WaitSeconds(1);
    Look("campaign-map");
    const int stage = CurrentStage();
    EXPECT_EQ(stage, 4) << "three stages won";
    Tap(kStages + std::to_string(stage));
    ASSERT_TRUE(WaitFor(kPopup, 5)) << Screens();
    WaitSeconds(1);
    Look("stage-popup");
    EXPECT_EQ(TextAt(kPopup + "/Content/Title"), "STAGE " + std::to_string(stage));
    Tap(kPopup + "/Content/Difficulties/Easy");
    Tap(kPopup + "/Content/Play");

    // The battle: the automatic player orders troops and switches the army state; the player takes
    // control of a troop for a while and casts a story book.
    ASSERT_TRUE(WaitFor(kIntro, 30)) << Screens();
    WaitSeconds(1);
    Tap(kIntro + "/Content/Close", true);
    WaitSeconds(2);
    Look("battle-notice");
    DismissNotice("stage " + std::to_string(stage));
    WaitSeconds(11);  // past the books' first cool-down
    Look("battle");
    EXPECT_GE(Do({{"cmd", "find"}, {"name", "Hunter"}})["paths"].size(), 1u) << "troops on the field";
    Tap(kHud + "CommandGroup/Attack");
    Wait(2);
    // A troop of the player's, tapped where the camera shows it (the first of each kind the driver finds),
    // else looked for along the lane.
    bool controlled = false;
    std::string tried;
    auto tapAt = [&](float x, float y) {
      Do({{"cmd", "tap"}, {"x", x}, {"y", y}});
      Wait(2);
      controlled = Shown("SlingCamera/UI/DropSelection");
    };
    for (const std::string name : {"SwordMan", "Hunter"}) {
      const Json unit = Get("UnitManager/" + name);
      if (!unit.contains("rect")) continue;
      const float x = unit["rect"][0], y = unit["rect"][1];
      tried += name + " at " + std::to_string(x) + "," + std::to_string(y) + "; ";
      if (x > 100 && x < 1820 && y > 250 && y < 900) tapAt(x, y + 40);
      if (controlled) break;
    }
    for (float y = 360; y <= 600 && !controlled; y += 60)
      for (float x = 160; x <= 1760 && !controlled; x += 80) tapAt(x, y);
    EXPECT_TRUE(controlled) << "a tap on a troop of the player's takes control of it: " << tried;
    if (controlled) {
      Do({{"cmd", "key"}, {"key", "D"}, {"action", "down"}});
      Wait(60);
      Do({{"cmd", "key"}, {"key", "D"}, {"action", "up"}});
      Look("battle-controlled-troop");
      Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
      Wait(5);
      EXPECT_FALSE(Shown("SlingCamera/UI/DropSelection")) << "Escape lets the troop go";
    }
    const int booksBefore = Save()["magicBookQtt"][1].get<int>();
    Tap(kHud + "MagicBook");
    WaitSeconds(0.5);
    Look("battle-magic-books");
    Tap("BattleSceneManager/PopupMagicBook/Content/Books/Book1");
    WaitSeconds(0.6);
    EXPECT_FALSE(Shown("BattleSceneManager/PopupMagicBook")) << "the book is cast";
    ASSERT_TRUE(WaitFor(kVictory, 900)) << "the automatic player wins stage " << stage;
    Wait(30);
    const Json flight = Get("UIEffectContextRenderer");
    Look("victory-coins");
    EXPECT_EQ(Component(flight, "UIEffectRawImage").value("enabled", false), true) << "the coins are in flight";
    WaitSeconds(3);
    EXPECT_EQ(TextAt(kVictory + "/CoinCounter/Value"), std::to_string(Save().value("money", -1)))
        << "the counter shows the new total";
    Tap(kVictory + "/Content/Continue");
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelHome", 30)) << Screens();
    WaitSeconds(2);
    Look("home-after-victory");
    DismissNotice("home after stage " + std::to_string(stage));
    const Json afterBattle = Save();
    EXPECT_GT(afterBattle.value("money", 0), moneyBefore);
    EXPECT_EQ(afterBattle["magicBookQtt"][1].get<int>(), booksBefore - 1);
    ASSERT_TRUE(TapUntil(kHome + "Fight", kModes)) << Screens();
    WaitSeconds(1);
    Tap(kModes + "/Content/Modes/Campaign");
    ASSERT_TRUE(WaitFor(kMap, 5)) << Screens();
    WaitSeconds(1);
    EXPECT_EQ(CurrentStage(), stage + 1) << "the next stage is open";
    Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    WaitSeconds(1);
    Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    WaitSeconds(1);
    ASSERT_TRUE(Shown("MenuSceneManager/PanelHome"));

    // The local store: ten treasure chests and a bag of coins (enough for a first set); one chest opened.
    ASSERT_TRUE(TapUntil(kHome + "Shop", "SetupSceneManager/PopupShop")) << Screens();
    WaitSeconds(1.5);
    Look("shop");
    EXPECT_NE(TextAt(kShop + "Items/Row10/Button-Buy/Label"), "UNKNOWN");
    Tap(kShop + "Items/Row10/Button-Buy");
    WaitSeconds(3);
    ClosePopupMessage();
    const int moneyBeforeSack = Save().value("money", 0);
    Tap(kShop + "Items/Row1/Button-Buy");
    WaitSeconds(3);
    ClosePopupMessage();
    Tap(kShop + "Close");
    WaitSeconds(1);
    EXPECT_EQ(Save().value("treasureChest", -1), 10) << "the pack's chests";
    EXPECT_GT(Save().value("money", 0), moneyBeforeSack) << "the bag's coins";
    ASSERT_TRUE(TapUntil(kHome + "Chest", "MenuSceneManager/PopupChestMain")) << Screens();
    WaitSeconds(1);
    Look("chests");
    Tap("MenuSceneManager/PopupChestMain/Content/Treasure");
    WaitSeconds(1);
    Tap(kChest + "Open");
    WaitSeconds(3);
    Look("treasure-chest-opened");
    EXPECT_TRUE(Shown(kChest + "Result/Item0")) << "the chest's rewards";
    Tap(kChest + "Claim");
    WaitSeconds(1.5);
    EXPECT_EQ(Save().value("treasureChest", -1), 9);
    Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    WaitSeconds(1);
    Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    WaitSeconds(1);
    ASSERT_TRUE(Shown("MenuSceneManager/PanelHome")) << "back home from the chests";

    // The character view: a skill step bought, a set bought and worn.
    ASSERT_TRUE(TapUntil(kHome + "Artifact", kView)) << Screens();
    WaitSeconds(1);
    Look("character-view");
    Tap(kView + "/Panel/Tabs/Skill");
    Wait(5);
    const int unitsSkill = SkillSteps(Save());
    Tap(kView + "/Panel/Groups/Skill/Skill0/Upgrade/Button");
    Wait(12);
    Look("character-view-skills");
    Tap(kView + "/Panel/Tabs/Artifact");
    Tap(kView + "/Panel/Groups/Artifact/Content/God/Items/Item0");
    Wait(10);
    Look("character-view-sets");
    Tap(kView + "/Panel/Groups/Artifact/Detail/Buttons/Unlock");
    Wait(30);
    EXPECT_TRUE(Get(kView + "/Panel/Groups/Artifact/Content/God/Items/Item0/Equipped").value("activeSelf", false))
        << "bought and worn";
    Tap(kView + "/Back");
    WaitSeconds(1);
    const Json afterView = Save();
    EXPECT_EQ(SkillSteps(afterView), unitsSkill + 1) << "one skill step";
    EXPECT_EQ(afterView["units"][1]["equipedCostume"], 1) << "the Hunter wears the Demeter set";

    // The magic shop.
    ASSERT_TRUE(TapUntil(kHome + "MagicShop", "SetupSceneManager/PanelMagicShop")) << Screens();
    WaitSeconds(1.5);
    Look("magic-shop");
    Tap("SetupSceneManager/PanelMagicShop/Close");
    WaitSeconds(1);

    // Settings: French and back, a backup and its restore.
    auto pickLanguage = [&](int row) {
      Tap(kSetting + "Language");
      WaitSeconds(1);
      Tap("MenuSceneManager/PopupLanguage/Content/List/Language" + std::to_string(row));
      WaitSeconds(0.5);
      Tap("MenuSceneManager/PopupLanguage/Content/Close");
      WaitSeconds(3);
    };
    ASSERT_TRUE(TapUntil(kHome + "Setting", "MenuSceneManager/PopupSetting")) << Screens();
    WaitSeconds(1);
    Look("settings");
    pickLanguage(1);
    EXPECT_EQ(TextAt(kHome + "Fight/Label"), "COMBAT");
    Look("home-french");
    if (!Shown("MenuSceneManager/PopupSetting")) Tap(kHome + "Setting");
    WaitSeconds(1);
    Look("settings-french");
    pickLanguage(0);
    EXPECT_EQ(TextAt(kHome + "Fight/Label"), "FIGHT");
    if (!Shown("MenuSceneManager/PopupSetting")) Tap(kHome + "Setting");
    WaitSeconds(1);
    Tap(kSetting + "Backup");
    WaitSeconds(1);
    Tap(kMessage + "Yes");
    WaitSeconds(2);
    EXPECT_NE(TextAt(kMessage + "Text").find("safe"), std::string::npos);
    Tap(kMessage + "Single");
    WaitSeconds(1);
    Tap(kSetting + "Restore");
    WaitSeconds(1);
    Tap(kMessage + "Yes");
    WaitSeconds(4);
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelHome", 30)) << Screens();
    WaitSeconds(1.5);
    EXPECT_TRUE(fs::exists(dataDir / "PlayerRoammingData.before-restore.json")) << "the restore replaced the save";
    if (Shown("MenuSceneManager/PopupSetting")) Tap(kSetting + "Close");
    WaitSeconds(1);

    // The profile: a new name.
    ASSERT_TRUE(TapUntil(kHome + "Name", "MenuSceneManager/PopupEditName")) << Screens();
    WaitSeconds(1);
    Look("profile-name");
    // The field opens with the login name: cleared first, as a player would.
    Do({{"cmd", "type"}, {"path", "MenuSceneManager/PopupEditName/Content/Input"}, {"text", ""}});
    for (int i = 0; i < 16; ++i) Do({{"cmd", "key"}, {"key", "Backspace"}, {"action", "press"}});
    Do({{"cmd", "type"}, {"text", "Ariadne"}});
    EXPECT_EQ(TextAt("MenuSceneManager/PopupEditName/Content/Input/Text"), "Ariadne");
    Tap("MenuSceneManager/PopupEditName/Content/Confirm");
    WaitSeconds(1.5);
    EXPECT_FALSE(Shown("MenuSceneManager/PopupEditName")) << Screens();
    EXPECT_EQ(TextAt(kHome + "Name/Label"), "Ariadne");
    EXPECT_EQ(Save().value("017", ""), "Ariadne") << "the new name is saved";

    // Olympus stage 0 to its result, then one hell night, from the menus.
    ASSERT_TRUE(TapUntil(kHome + "Fight", kModes)) << Screens();
    WaitSeconds(1);
    Tap(kModes + "/Content/Modes/Olympus");
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelOlympus", 5)) << Screens();
    WaitSeconds(1.2);
    Look("olympus");
    Tap("MenuSceneManager/PanelOlympus/Entries/Entry0");
    ASSERT_TRUE(WaitFor(kIntro, 30)) << Screens();
    WaitSeconds(1);
    Tap(kIntro + "/Content/Close", true);
    WaitSeconds(10);
    Look("olympus-battle");
    ASSERT_TRUE(WaitFor("BattleSceneManager/PopupOlympusResult", 1200)) << Screens();
    WaitSeconds(2);
    Look("olympus-result");
    Tap("BattleSceneManager/PopupOlympusResult/Content/Continue");
    // Back on the Olympus menu, where the player came from; then back to the modes.
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelOlympus", 30)) << Screens();
    WaitSeconds(1.5);
    Look("olympus-after-battle");
    const int attempts = Save()["06"]["09"].get<int>();
    Do({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    WaitSeconds(1);
    if (!Shown(kModes)) {
      ASSERT_TRUE(TapUntil(kHome + "Fight", kModes)) << Screens();
    }
    WaitSeconds(1);
    Tap(kModes + "/Content/Modes/Hell");
    ASSERT_TRUE(WaitFor(kIntro, 30)) << Screens();
    WaitSeconds(1);
    Tap(kIntro + "/Content/Close", true);
    WaitSeconds(10);
    Look("hell-night");
    // The first night ends with its reward or the next night's intro.
    bool nightOver = false;
    for (int i = 0; i < 60 && !nightOver; ++i) {
      WaitSeconds(5);
      nightOver = Shown("Panels/RewardAds") || Shown(kIntro);
    }
    EXPECT_TRUE(nightOver) << "the first hell night ends";
    Look("hell-night-over");
    if (Shown("Panels/RewardAds")) Tap("Panels/RewardAds/Content/Continue", true);
    WaitSeconds(1);
    if (Shown(kIntro)) Tap(kIntro + "/Content/Close", true);
    WaitSeconds(1);
    Tap(kHud + "Pause");
    Wait(30);
    Look("hell-pause", true);
    Tap("BattleSceneManager/PopupPause/Content/MainMenu");
    Wait(30);
    Look("hell-leave", true);
    Tap(kMessage + "Yes");
    ASSERT_TRUE(WaitFor("MenuSceneManager/PanelHome", 60)) << Screens();
    WaitSeconds(1.5);
    Look("home-after-hell");
    EXPECT_EQ(Save()["06"]["09"].get<int>(), attempts - 1) << "one of the day's hell attempts spent";
    Do({{"cmd", "quit"}});
  } catch (const std::runtime_error&) {
    return;
  }
  EXPECT_EQ(game->Finish(), 0) << Tail();
  const Json kept = Save();
  ASSERT_TRUE(kept.is_object());

  for (const std::string& fault : LogFaults()) ADD_FAILURE() << "log: " << fault;
  for (const std::string& sprite : MissingSprites()) ADD_FAILURE() << "no file serves the sprite " << sprite;
  EXPECT_GT(sprites.size(), 60u) << "the shown screens' sprites were looked at";
  std::string told;
  for (const std::string& n : notices) told += n + "\n";
  RecordProperty("notices", told);

  // The next start on the same folder: everything kept, the guide where it was.
  ASSERT_NO_FATAL_FAILURE(Start());
  try {
    Do({{"cmd", "wait"}, {"frames", 10}});
    ToHome();
    Look("home-next-start");
    EXPECT_EQ(TextAt(kHome + "Fight/Label"), "FIGHT");
    EXPECT_EQ(StepIndex(), 24);
    EXPECT_FALSE(Shown("Tutorial/Overlay"));
    EXPECT_EQ(TextAt(kHome + "Name/Label"), "Ariadne");
    Do({{"cmd", "quit"}});
  } catch (const std::runtime_error&) {
    return;
  }
  EXPECT_EQ(game->Finish(), 0) << Tail();
  const Json again = Save();
  for (const char* key : {"money", "exp", "treasureChest", "017", "tutorialCheckpoint", "magicBookQtt", "units"})
    EXPECT_EQ(again[key], kept[key]) << key;
  EXPECT_EQ(again["06"], kept["06"]) << "the campaign map";
  for (const std::string& fault : LogFaults()) ADD_FAILURE() << "log after the restart: " << fault;
}

}  // namespace firsthourruntest
