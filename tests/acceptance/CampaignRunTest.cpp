// Into every battle mode from the home screen through the real binary: for a new player past the guide the
// campaign map's first stage is won on Easy and the map then offers the second; with the guide past the map
// step the stage popup opens and starts the chosen difficulty; an Olympus stage and a hell night run to
// their result from the menus. (The guide's own way through the map is the tutorial run's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace campaignruntest {

using namespace gamerun::drive;

using Json = nlohmann::json;

const std::string kHome = "MenuSceneManager/PanelHome/Buttons/Fight";
const std::string kModes = "MenuSceneManager/PanelModeSelection";
const std::string kMap = "MenuSceneManager/PanelMapView";
const std::string kStages = kMap + "/Scroll/Content/Stages/";
const std::string kPopup = "MenuSceneManager/PopupStageMap";
const std::string kBattleMenu = "BattleSceneManager/PanelBattleMainMenu/";

// A drive script whose answers are found again by the index each command was added at.
class Script {
 public:
  size_t Add(Json cmd) {
    commands.push_back(std::move(cmd));
    return commands.size() - 1;
  }
  size_t Wait(int frames) { return Add({{"cmd", "wait"}, {"frames", frames}}); }
  size_t Tap(const std::string& path) { return Add({{"cmd", "tap"}, {"path", path}}); }
  // A tap on what may not be showing at that moment.
  size_t TapIfShown(const std::string& path) {
    mayFail.push_back(commands.size());
    return Tap(path);
  }
  size_t Get(const std::string& path) { return Add({{"cmd", "get"}, {"path", path}}); }
  size_t WaitFor(const std::string& path, double timeout, bool active = true) {
    return Add({{"cmd", "wait_for"}, {"path", path}, {"active", active}, {"timeout", timeout}});
  }
  size_t Scenes() { return Add({{"cmd", "scenes"}}); }
  size_t Shot(const std::string& file) { return Add({{"cmd", "screenshot"}, {"file", file}}); }

  // Past the intro, home → mode choice.
  void ToModes() {
    Wait(6);
    WaitFor("Canvas-Cinematic", 20, false);
    WaitFor("Panels/Loading", 20, false);
    Tap(kHome);
    WaitFor(kModes, 5);
    Wait(50);
  }
  // Mode choice → campaign map, settled.
  void ToMap() {
    Tap(kModes + "/Content/Modes/Campaign");
    WaitFor(kMap, 5);
    Wait(60);
  }
  // Past the battle's intro.
  void IntoBattle() {
    WaitFor("BattleSceneManager/PopupStageIntro", 30);
    Wait(200);
    Tap("BattleSceneManager/PopupStageIntro/Content/Close");
    Wait(40);
  }
  // Sends the two first troops again and again, and attacks now and then, until the victory shows.
  void Fight(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      Tap(kBattleMenu + "SpawnGroup/SpawnButtonSwordMan");
      Tap(kBattleMenu + "SpawnGroup/SpawnButtonHunter");
      if (i % 10 == 5) Tap(kBattleMenu + "CommandGroup/Attack");
      Wait(60);
    }
  }

  std::vector<Json> commands;
  std::vector<size_t> mayFail;
};

// A `get` answer's component of that type (null when absent).
Json Component(const Json& answer, const std::string& type) {
  if (answer.contains("components"))
    for (const Json& c : answer["components"])
      if (c.value("type", "") == type) return c;
  return Json();
}
std::string SpriteOf(const Json& answer) { return Component(answer, "Image").value("sprite", ""); }
std::string TextOf(const Json& answer) { return Component(answer, "Text").value("text", ""); }


class CampaignRunTest : public gamerun::GameRunTest {
 protected:
  // Runs the script; every command but those listed may fail only as the test allows.
  std::vector<Json> Run(const Script& s, std::vector<std::string> flags = {}) {
    flags.insert(flags.begin(), {"--seed", "5"});
    gamerun::RunResult run = Drive(s.commands, flags);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Json> answers = run.answers();
    EXPECT_GE(answers.size(), s.commands.size()) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    for (size_t i = 0; i < answers.size() && i < s.commands.size(); ++i)
      if (std::find(s.mayFail.begin(), s.mayFail.end(), i) == s.mayFail.end()) {
        EXPECT_TRUE(answers[i].value("ok", false)) << i << ": " << s.commands[i].dump() << " -> " << answers[i].dump();
      }
    answers.resize(std::max(answers.size(), s.commands.size()));
    err = run.err;
    return answers;
  }
  // The level names of the run's "level_start" events ("1_0": stage 1 on Easy).
  std::vector<std::string> LevelsStarted() const {
    std::vector<std::string> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const Json j = Json::parse(line, nullptr, false);
      if (j.is_object() && j.value("name", "") == "level_start") out.push_back(j["params"].value("level_name", ""));
    }
    return out;
  }
  Json Save() const { return Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false); }
  void WriteSave(const Json& save) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "PlayerRoammingData.json") << save.dump();
  }
  std::string err;
};

TEST_F(CampaignRunTest, ForANewPlayerPastTheGuideTheFirstStageIsWonAndTheMapThenOffersTheSecond) {
  WriteGuideDoneSave();
  Script s;
  s.ToModes();
  s.ToMap();
  const size_t first = s.Get(kStages + "Stage1"), second = s.Get(kStages + "Stage2");
  const size_t label = s.Get(kStages + "Stage1/NormalStage/Plate/Label");
  s.Tap(kStages + "Stage1");
  const size_t popup = s.WaitFor(kPopup, 5);
  s.Wait(60);
  s.Tap(kPopup + "/Content/Difficulties/Easy");
  s.Wait(2);
  s.Tap(kPopup + "/Content/Play");
  s.IntoBattle();
  const size_t battle = s.Scenes();
  s.Fight(90);
  s.WaitFor("BattleSceneManager/PopupVictory", 120);
  s.Wait(90);
  s.Tap("BattleSceneManager/PopupVictory/Content/Continue");
  s.Wait(200);
  const size_t menu = s.Scenes();
  s.Tap(kHome);
  s.WaitFor(kModes, 5);
  s.Wait(50);
  s.ToMap();
  const size_t won = s.Get(kStages + "Stage1"), next = s.Get(kStages + "Stage2"), third = s.Get(kStages + "Stage3");
  const size_t star = s.Get(kStages + "Stage1/NormalStage/Slot0/Star");
  s.Shot((dir / "map.png").string());  // last: once one is taken every later frame is drawn
  std::vector<Json> a = Run(s);
  ASSERT_GE(a.size(), s.commands.size());

  EXPECT_EQ(SpriteOf(a[first]), "Icons/map/stage_current");
  EXPECT_EQ(SpriteOf(a[second]), "Icons/map/stage_locked");
  EXPECT_EQ(TextOf(a[label]), "STAGE 1");
  EXPECT_TRUE(a[popup].value("ok", false)) << "past the guide a stage opens its popup";
  EXPECT_TRUE(HasScene(a[battle], "Battle")) << a[battle].dump();
  EXPECT_EQ(a[menu]["active"], "Menu");
  EXPECT_EQ(SpriteOf(a[won]), "Icons/map/stage_easy");
  EXPECT_EQ(SpriteOf(a[next]), "Icons/map/stage_current") << "stage 2 is open";
  EXPECT_EQ(SpriteOf(a[third]), "Icons/map/stage_locked");
  EXPECT_TRUE(a[star].value("active", false)) << "one star for Easy";
  const Json map = Save()["06"];
  EXPECT_EQ(map["01"], Json::array({0, 1})) << "stage 1 cleared on Easy: " << map.dump();
  EXPECT_EQ(LevelsStarted(), std::vector<std::string>{"1_0"}) << "stage 1 on Easy";
  EXPECT_TRUE(std::filesystem::exists(dir / "map.png"));
}

TEST_F(CampaignRunTest, PastTheGuidesMapStepTheStagePopupStartsTheChosenDifficulty) {
  // Where the guide leaves a new player after the Bowman's page: its next step waits for stage 5.
  WriteSave({{"tutorialCheckpoint", 24}});
  Script s;
  s.ToModes();
  s.ToMap();
  s.Tap(kStages + "Stage1");
  s.WaitFor(kPopup, 5);
  s.Wait(60);
  const std::string diff = kPopup + "/Content/Difficulties/";
  const size_t title = s.Get(kPopup + "/Content/Title");
  std::vector<size_t> marks, gold;
  for (const char* d : {"Easy", "Normal", "Hard"}) {
    s.Tap(diff + d);
    s.Wait(2);
    for (const char* m : {"Easy", "Normal", "Hard"}) marks.push_back(s.Get(diff + std::string(m) + "/Select"));
    gold.push_back(s.Get(diff + std::string(d) + "/Gold/Text"));
  }
  const size_t adButton = s.Get(kPopup + "/Content/PlayAds");
  s.Tap(kPopup + "/Content/LeaderBoardButton");
  s.Wait(60);
  const size_t empty = s.Get(kPopup + "/Content/LeaderBoard/Content/Empty");
  s.Tap(diff + "Normal");
  s.Wait(2);
  const size_t shot = s.Shot((dir / "popup.png").string());
  s.Tap(kPopup + "/Content/Play");
  s.Wait(60);
  const size_t battle = s.Scenes();
  std::vector<Json> a = Run(s);
  ASSERT_GE(a.size(), s.commands.size());

  EXPECT_EQ(TextOf(a[title]), "STAGE 1");
  for (size_t pick = 0; pick < 3; ++pick)
    for (size_t m = 0; m < 3; ++m)
      EXPECT_EQ(a[marks[pick * 3 + m]].value("active", !(pick == m)), pick == m) << pick << " " << m;
  EXPECT_LT(std::stoi(TextOf(a[gold[0]])), std::stoi(TextOf(a[gold[1]])));
  EXPECT_LT(std::stoi(TextOf(a[gold[1]])), std::stoi(TextOf(a[gold[2]])));
  EXPECT_FALSE(a[adButton].value("active", true)) << "no advert is ready without --ads";
  EXPECT_TRUE(a[empty].value("active", false)) << "the local server's boards are empty";
  EXPECT_TRUE(a[shot].value("ok", false));
  EXPECT_TRUE(HasScene(a[battle], "Battle"));
  EXPECT_EQ(LevelsStarted(), std::vector<std::string>{"1_1"}) << "stage 1 on Normal";
}

TEST_F(CampaignRunTest, AnOlympusStageAndAHellNightReachTheirResultFromTheMenus) {
  WriteGuideDoneSave();
  {
    Script s;
    s.ToModes();
    s.Tap(kModes + "/Content/Modes/Olympus");
    s.WaitFor("MenuSceneManager/PanelOlympus", 5);
    s.Wait(70);
    s.Tap("MenuSceneManager/PanelOlympus/Entries/Entry0");
    s.Wait(30);
    const size_t battle = s.Scenes();
    s.IntoBattle();
    const size_t result = s.WaitFor("BattleSceneManager/PopupOlympusResult", 1200);
    std::vector<Json> a = Run(s);
    ASSERT_GE(a.size(), s.commands.size());
    EXPECT_TRUE(HasScene(a[battle], "Olympus_00")) << a[battle].dump();
    EXPECT_TRUE(a[result].value("ok", false));
  }
  {
    Script s;
    s.ToModes();
    s.Tap(kModes + "/Content/Modes/Hell");
    s.Wait(30);
    const size_t battle = s.Scenes();
    s.IntoBattle();
    // Each night opens with its intro and may end with a reward, both waiting for a tap; the walls
    // fall at last without a single troop sent.
    for (int i = 0; i < 150; ++i) {
      s.Wait(1200);
      s.TapIfShown("BattleSceneManager/PopupStageIntro/Content/Close");
      s.TapIfShown("Panels/RewardAds/Content/Continue");
    }
    const size_t result = s.WaitFor("BattleSceneManager/PopupDefeat", 600);
    std::vector<Json> a = Run(s);
    ASSERT_GE(a.size(), s.commands.size());
    EXPECT_TRUE(HasScene(a[battle], "Hell_01")) << a[battle].dump();
    EXPECT_TRUE(a[result].value("ok", false));
    EXPECT_EQ(Save()["06"]["09"], 4) << "one of the day's five attempts spent";
  }
}

TEST_F(CampaignRunTest, BackFromABattleTheMapOpensOnThePageOfTheStageJustPlayed) {
  // Twenty stages cleared: the map first opens on stage 20's page, far from stage 2's.
  WriteGuideDoneSave();
  Json save = Save();
  ASSERT_TRUE(save.is_object());
  Json easy = Json::array();
  for (int stage = 0; stage <= 20; ++stage) easy.push_back(stage);
  save["06"]["01"] = easy;
  WriteSave(save);

  // The screen x of a stage button's middle.
  auto middle = [](const Json& answer) {
    const Json rect = answer.value("rect", Json());
    return rect.is_array() && rect.size() == 4 ? rect[0].get<float>() + rect[2].get<float>() / 2 : -1e9f;
  };
  auto onScreen = [&](const Json& answer) { return middle(answer) > 0.0f && middle(answer) < 1920.0f; };

  Script s;
  s.ToModes();
  s.ToMap();
  const size_t firstTwo = s.Get(kStages + "Stage2"), firstTwenty = s.Get(kStages + "Stage20");
  for (int page = 0; page < 2; ++page) {
    s.Tap(kMap + "/ButtonLeft");
    s.Wait(100);
  }
  s.Tap(kStages + "Stage2");
  s.WaitFor(kPopup, 5);
  s.Wait(60);
  s.Tap(kPopup + "/Content/Difficulties/Easy");
  s.Wait(2);
  s.Tap(kPopup + "/Content/Play");
  s.IntoBattle();
  const size_t battle = s.Scenes();
  s.TapIfShown("SetupSceneManager/PopupMessage/Content/Single");  // stage 2 tells of the auto skill
  s.Wait(40);
  s.Tap(kBattleMenu + "Pause");
  s.Wait(40);
  s.Tap("BattleSceneManager/PopupPause/Content/MainMenu");
  s.Wait(40);
  s.Tap("SetupSceneManager/PopupMessage/Content/Yes");
  s.WaitFor("MenuSceneManager/PanelHome", 60);
  s.Wait(100);
  s.Tap(kHome);
  s.WaitFor(kModes, 5);
  s.Wait(50);
  s.ToMap();
  const size_t backTwo = s.Get(kStages + "Stage2"), backTwenty = s.Get(kStages + "Stage20");
  std::vector<Json> a = Run(s);
  ASSERT_GE(a.size(), s.commands.size());

  EXPECT_TRUE(onScreen(a[firstTwenty])) << a[firstTwenty].dump();
  EXPECT_FALSE(onScreen(a[firstTwo])) << a[firstTwo].dump();
  EXPECT_TRUE(HasScene(a[battle], "Battle")) << a[battle].dump();
  EXPECT_EQ(LevelsStarted(), std::vector<std::string>{"2_0"}) << "stage 2 on Easy";
  EXPECT_TRUE(onScreen(a[backTwo])) << "the map turns to stage 2 again: " << a[backTwo].dump();
  EXPECT_FALSE(onScreen(a[backTwenty])) << a[backTwenty].dump();
}

}  // namespace campaignruntest
