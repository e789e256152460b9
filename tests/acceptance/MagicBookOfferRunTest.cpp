// The battle's magic-book offer through the binary: a campaign stage lost by standing still, replayed
// from the defeat dialog, a minute survived with hunters on the field; with an allowance from the data
// folder's remote values the deer-horn book is offered and a watched advert casts it (the hunters
// sparkle). Without the remote value (the shipped 0) the offer never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace magicbookofferruntest {

namespace fs = std::filesystem;
using gamerun::Json;

const std::string kMenu = "BattleSceneManager/PanelBattleMainMenu/";
const std::string kIntroClose = "BattleSceneManager/PopupStageIntro/Content/Close";

class MagicBookOfferRunTest : public gamerun::GameRunTest {
 protected:
  struct Script {
    std::vector<Json> commands;
    size_t Add(Json c) {
      commands.push_back(std::move(c));
      return commands.size() - 1;
    }
    size_t Wait(int frames) { return Add({{"cmd", "wait"}, {"frames", frames}}); }
    size_t WaitSeconds(double s) { return Add({{"cmd", "wait"}, {"seconds", s}}); }
    size_t WaitFor(const std::string& path, double timeout) {
      return Add({{"cmd", "wait_for"}, {"path", path}, {"timeout", timeout}});
    }
    size_t Tap(const std::string& path) { return Add({{"cmd", "tap"}, {"path", path}}); }
    size_t Get(const std::string& path) { return Add({{"cmd", "get"}, {"path", path}}); }
    size_t Find(const std::string& name) { return Add({{"cmd", "find"}, {"name", name}}); }
  };

  // Loses stage 1 by sending nobody, replays it, sends two hunters and a sword man every few seconds
  // until the battle has run past a minute.
  static Script LoseThenReplayWithHunters() {
    Script s;
    s.Wait(200);
    s.Tap(kIntroClose);
    s.WaitFor("BattleSceneManager/PopupDefeat/Content/Again", 240);
    s.Wait(30);
    s.Tap("BattleSceneManager/PopupDefeat/Content/Again");
    s.WaitFor("BattleSceneManager/PopupStageIntro", 30);
    s.Wait(200);
    s.Tap(kIntroClose);
    s.Wait(40);
    s.Tap(kMenu + "SpawnGroup/SpawnButtonHunter");
    s.Wait(60);
    s.Tap(kMenu + "SpawnGroup/SpawnButtonHunter");
    for (int i = 0; i < 12; ++i) {
      s.Tap(kMenu + "SpawnGroup/SpawnButtonSwordMan");
      s.WaitSeconds(5);
    }
    return s;
  }

  std::vector<Json> Run(const fs::path& data, const Script& s) {
    std::string input;
    for (const Json& c : s.commands) input += c.dump() + "\n";
    gamerun::RunResult run = Spawn({MB_BINARY, "--headless", "--data-dir", data.string(), "--seed", "1", "--battle",
                                    "0:1:1", "--ads", "watch", "--drive", "-"},
                                   input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Json> answers = run.answers();
    EXPECT_GE(answers.size(), s.commands.size()) << run.err;
    answers.resize(std::max(answers.size(), s.commands.size()));
    return answers;
  }

  static int Events(const fs::path& data, const std::string& name) {
    std::ifstream in(data / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      const Json j = Json::parse(line, nullptr, false);
      if (j.is_object() && j.value("type", "") == "event" && j.value("name", "") == name) ++n;
    }
    return n;
  }
};

TEST_F(MagicBookOfferRunTest, AfterADefeatAWatchedAdvertCastsTheOfferedBookOnlyWithARemoteAllowance) {
  struct Row {
    const char* name;
    const char* remoteValues;  // the data folder's RemoteConfig.json; null: none
    bool offered;
  };
  const Row rows[] = {
      {"one a day", R"({"campaign_limit_magicbook_ads": "1"})", true},
      {"shipped values", nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path data = dir / r.name;
    WriteGuideDoneSave(data);
    if (r.remoteValues) std::ofstream(data / "RemoteConfig.json") << r.remoteValues;

    Script s = LoseThenReplayWithHunters();
    const size_t offer = s.WaitFor(kMenu + "MagicBookAds", 30);
    const size_t button = s.Get(kMenu + "MagicBookAds");
    const size_t sparklesBefore = s.Find("SparkleRed");
    const size_t tap = s.Tap(kMenu + "MagicBookAds");
    s.Wait(150);  // the advert plays two seconds, the game standing still
    const size_t after = s.Get(kMenu + "MagicBookAds");
    const size_t sparkles = s.Find("SparkleRed");
    const size_t clock = s.WaitSeconds(1);  // the game runs again
    const std::vector<Json> a = Run(data, s);
    for (size_t i = 0; i < offer; ++i) ASSERT_TRUE(a[i].value("ok", false)) << i << ": " << a[i].dump();

    EXPECT_EQ(Events(data, "level_end_1_1_lose"), 1) << "lost once, then replayed";
    if (!r.offered) {
      EXPECT_FALSE(a[offer].value("ok", true)) << "never shown";
      EXPECT_EQ(Events(data, "magic_book_ads_showed"), 0);
      EXPECT_EQ(Events(data, "magic_book_ads_use"), 0);
      continue;
    }
    ASSERT_TRUE(a[offer].value("ok", false)) << a[offer].dump();
    std::string sprite;
    for (const Json& c : a[button].value("components", Json::array()))
      if (c.value("type", "") == "Image") sprite = c.value("sprite", "");
    EXPECT_EQ(sprite, "SmallIcons/icon_magic_new_01") << "the deer-horn book's icon";
    EXPECT_TRUE(a[sparklesBefore]["paths"].empty());
    EXPECT_TRUE(a[tap].value("ok", false)) << a[tap].dump();
    EXPECT_FALSE(a[after].value("activeSelf", true)) << "the offer is gone once used";
    EXPECT_FALSE(a[sparkles]["paths"].empty()) << "the hunters wear the book's sparkles";
    EXPECT_TRUE(a[clock].value("ok", false)) << a[clock].dump();
    EXPECT_EQ(Events(data, "magic_book_ads_showed"), 1);
    EXPECT_EQ(Events(data, "magic_book_ads_use"), 1);
    EXPECT_EQ(Events(data, "ads_complete"), 2) << "the defeat's interstitial and the book's video";
  }
}

}  // namespace magicbookofferruntest
