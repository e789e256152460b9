// Magic books through the binary: a campaign battle from a save whose line-up wears the Achlys set in
// full and carries books. The player opens the book dialog and casts a book (its count goes down, its
// sparkles show on the army, the dialog closes), then lets the full-set button charge from the fighting
// and fires it (the enemy slowed under purple sparkles, the button gone for the book's time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace magicbookruntest {

namespace fs = std::filesystem;
using gamerun::Json;

class MagicBookRunTest : public gamerun::GameRunTest {
 protected:
  void WriteSave() {
    Json units = Json::array();
    for (const char* unit : {"TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"})
      units.push_back({{"prefabName", unit}, {"talentLevels", Json::array({0})},
                       {"equipedCostume", std::string(unit) == "TavrinHorse" ? 0 : 2},  // Achlys
                       {"unlockedCostumes", Json::array()}, {"isUnlocked", true}});
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "PlayerRoammingData.json")
        << Json{{"units", units}, {"magicBookQtt", Json::array({2, 2, 2, 2, 2, 2, 2, 2, 2})},
                {"tutorialCheckpoint", 1000}}
               .dump();
  }
  static std::string Cmd(const Json& j) { return j.dump() + "\n"; }
  static Json Component(const Json& answer, const std::string& type) {
    for (const Json& c : answer.value("components", Json::array()))
      if (c.value("type", "") == type) return c;
    return {};
  }
};

// Screenshots come last in each run: the frames after one are drawn, which is slow headless.
TEST_F(MagicBookRunTest, APlayerCastsAStoryBookFromTheBookDialog) {
  WriteSave();
  const std::string menu = "BattleSceneManager/PanelBattleMainMenu/";
  const std::string hera = "BattleSceneManager/PopupMagicBook/Content/Books/Book4";
  const fs::path shot = dir / "hera.png";
  std::string script;
  script += Cmd({{"cmd", "wait"}, {"seconds", 12}});  // past every book's first cool-down
  script += Cmd({{"cmd", "tap"}, {"path", menu + "MagicBook"}});
  script += Cmd({{"cmd", "wait"}, {"seconds", 0.5}});
  script += Cmd({{"cmd", "get"}, {"path", hera + "/CountBack/Count"}});  // 3
  script += Cmd({{"cmd", "tap"}, {"path", hera}});
  script += Cmd({{"cmd", "wait"}, {"seconds", 0.6}});
  script += Cmd({{"cmd", "get"}, {"path", "BattleSceneManager/PopupMagicBook"}});  // 6
  script += Cmd({{"cmd", "find"}, {"name", "SparkleYellow"}});                     // 7
  script += Cmd({{"cmd", "tap"}, {"path", menu + "MagicBook"}});  // opened again: the count shown anew
  script += Cmd({{"cmd", "wait"}, {"seconds", 0.5}});
  script += Cmd({{"cmd", "get"}, {"path", hera + "/CountBack/Count"}});  // 10
  script += Cmd({{"cmd", "get"}, {"path", hera + "/Cooldown"}});         // 11
  script += Cmd({{"cmd", "tap"}, {"path", "BattleSceneManager/PopupMagicBook/Content/Close"}});
  script += Cmd({{"cmd", "wait"}, {"seconds", 0.5}});
  script += Cmd({{"cmd", "screenshot"}, {"file", shot.string()}});
  gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--battle", "0:40:2",
                                "--seed", "2", "--autoplay", "--drive", "-"},
                               script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), 15u) << r.out;
  for (const Json& line : a) ASSERT_TRUE(line.value("ok", false)) << line.dump();
  // One copy spent, the dialog closed, Hera's sparkles on the army, the book cooling down.
  EXPECT_EQ(std::stoi(a[10].value("text", "0")), std::stoi(a[3].value("text", "0")) - 1);
  EXPECT_FALSE(a[6].value("active", true));
  EXPECT_FALSE(a[7]["paths"].empty());
  EXPECT_GT(Component(a[11], "Image").value("fillAmount", 0.0), 0.9);
  EXPECT_GT(fs::file_size(shot), 10000u);
}

TEST_F(MagicBookRunTest, TheFullSetButtonChargesFromTheFightingAndFires) {
  WriteSave();
  const std::string button = "BattleSceneManager/PanelBattleMainMenu/SpecialArtifact";
  const fs::path shot = dir / "achlys.png";
  std::string script;
  script += Cmd({{"cmd", "wait"}, {"seconds", 1}});
  script += Cmd({{"cmd", "get"}, {"path", button + "/Cooldown"}});  // 1
  script += Cmd({{"cmd", "wait"}, {"seconds", 71}});                 // the deaths of both sides charge it
  script += Cmd({{"cmd", "get"}, {"path", button + "/Cooldown"}});  // 3
  script += Cmd({{"cmd", "tap"}, {"path", button}});
  script += Cmd({{"cmd", "drag"}, {"from", {1500, 600}}, {"to", {300, 600}}, {"seconds", 0.3}});
  script += Cmd({{"cmd", "wait"}, {"seconds", 0.7}});
  script += Cmd({{"cmd", "get"}, {"path", button}});              // 7
  script += Cmd({{"cmd", "find"}, {"name", "SparklePurple"}});   // 8
  script += Cmd({{"cmd", "screenshot"}, {"file", shot.string()}});
  gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--battle", "0:40:2",
                                "--seed", "2", "--autoplay", "--drive", "-"},
                               script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  ASSERT_EQ(a.size(), 10u) << r.out;
  for (const Json& line : a) ASSERT_TRUE(line.value("ok", false)) << line.dump();
  EXPECT_FLOAT_EQ(Component(a[1], "Image").value("fillAmount", 0.0), 1.0f) << "starts empty";
  EXPECT_FLOAT_EQ(Component(a[3], "Image").value("fillAmount", 1.0), 0.0f) << "charged";
  EXPECT_FALSE(a[7].value("active", true)) << "hidden for the book's time";
  EXPECT_FALSE(a[8]["paths"].empty()) << "the slowed enemies' sparkles";
  EXPECT_GT(fs::file_size(shot), 10000u);
}

// Without a script the automatic player is the one using the books: the story books a new save owns
// when the stage goes badly, the full-set book each time it is charged.
TEST_F(MagicBookRunTest, TheAutomaticPlayerCastsItsStoryBooksAndTheFullSetBook) {
  const fs::path fresh = dir / "fresh";
  gamerun::RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", fresh.string(), "--battle", "0:17:0",
                                "--seed", "3", "--autoplay"},
                               "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string log = gamerun::ReadAll(fresh / "mythbattle.log");
  EXPECT_NE(log.find("[AutoPlayer] cast book "), std::string::npos) << log;
  const Json save = Json::parse(gamerun::ReadAll(fresh / "PlayerRoammingData.json"), nullptr, false);
  int left = 0;
  for (const Json& n : save.value("magicBookQtt", Json::array())) left += n.get<int>();
  EXPECT_EQ(left, 0) << "the new save's three books spent";

  WriteSave();
  r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--battle", "0:40:2", "--seed", "2", "--autoplay"},
            "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  log = gamerun::ReadAll(dataDir / "mythbattle.log");
  EXPECT_NE(log.find("[AutoPlayer] fired the full-set book"), std::string::npos) << log;
}

}  // namespace magicbookruntest
