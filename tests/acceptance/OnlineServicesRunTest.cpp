// The online services through the real binary: the start-up's analytics in order, no configured key or
// player token in the log or the analytics file, the data folder's remote values reaching the Olympus
// result, and the home's leaderboard button showing the signed-in player's boards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameRun.h"

namespace onlineservicesruntest {

using gamerun::Json;
using gamerun::RunResult;
namespace fs = std::filesystem;

// These tests start the real binary with chosen flags and data folders, then judge it by what it
// leaves behind: the analytics lines, the log file, the console output and the drive answers.
// State passes between runs only through the data folder, so a test that reuses a folder continues
// the same player, and one that needs independent runs gives each its own. Files a run should pick
// up, such as the save, the remote values or the game services data, have to be written before
// that run is spawned. Most checks read files once the process has exited.
class OnlineServicesRunTest : public gamerun::GameRunTest {
 protected:
  // The fixed flags come first and the caller's follow. No drive input is sent, so the arguments
  // must make the run end by themselves, by a frame count or a battle limit.
  RunResult Run(std::vector<std::string> args, const fs::path& data) {
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", data.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, "");
  }
  // One JSON value per line. A missing file gives an empty list, while a malformed or blank line
  // throws and so fails the test.
  static std::vector<Json> Lines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
};

TEST_F(OnlineServicesRunTest, AFreshStartWritesTheStartUpAnalyticsInOrder) {
  RunResult r = Run({"--scene", "Menu", "--frames", "30"}, dataDir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(dataDir / "analytics.jsonl");
  // The attribution step comes before the user properties of the last step.
  size_t started = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i]["type"] == "attribution" && lines[i]["name"] == "start") started = i;
  ASSERT_LT(started, lines.size()) << "the attribution service started";
  EXPECT_EQ(lines[started - 2]["name"], "set_debug");
  EXPECT_EQ(lines[started - 1]["name"], "init");
  std::vector<std::string> properties;
  for (size_t i = started + 1; i < lines.size(); ++i)
    if (lines[i]["type"] == "user_property") properties.push_back(lines[i]["name"]);
  // The whole list is compared, so a missing, extra, repeated or reordered property fails.
  EXPECT_EQ(properties, (std::vector<std::string>{"coin", "exp", "treasure_chest", "stage_current", "day_current",
                                                  "number_purchased", "number_show_reward_ad", "number_show_inter_ad",
                                                  "total_day_play", "total_time_play", "pandora_chest", "tut_point"}));
  EXPECT_EQ(lines[started + 1]["value"], "100") << "a new player's coins";
  // The new save's starting coins are an earning, sent before anything else.
  EXPECT_EQ(lines.at(0)["name"], "earn_currency");
}

TEST_F(OnlineServicesRunTest, NoConfiguredKeyOrPlayerTokenReachesTheLogOrTheAnalytics) {
  // A returning player with a token, logging on: the loudest run there is.
  const fs::path resources = dir / "resources";
  // The settings are changed in a copy, which leaves the source tree untouched and lets the later
  // release run use the unmodified settings.
  fs::copy(fs::path(MB_SOURCE_DIR) / "resources", resources, fs::copy_options::recursive);
  Json settings = Json::parse(gamerun::ReadAll(resources / "settings" / "GameSettings.json"));
  settings["showLog"] = true;
  std::ofstream(resources / "settings" / "GameSettings.json") << settings.dump(2);
  // This run exists to make the game write a complete save, into which the token is then put.
  RunResult first = Run({"--resources", resources.string(), "--scene", "Menu", "--frames", "10"}, dataDir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string token = "player-token-5f3a9c";
  Json save = Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"));
  save["playerId"] = token;
  std::ofstream(dataDir / "PlayerRoammingData.json", std::ios::trunc) << save.dump();
  // Removes the lines of the run that had no token yet, so the file searched later starts with the
  // token in place.
  fs::remove(dataDir / "analytics.jsonl");
  RunResult menu =
      Run({"--resources", resources.string(), "--scene", "Menu", "--frames", "90", "--store", "local"}, dataDir);
  ASSERT_EQ(menu.exitCode, 0) << menu.err;
  // The log file and both console streams are searched as one text, since a key could show up in
  // either.
  const std::string log = gamerun::ReadAll(dataDir / "mythbattle.log") + menu.out + menu.err;
  ASSERT_NE(log.find("[Setup] Sync time server result: True"), std::string::npos) << "the logging run logged";
  // With logging on the analytics are a test's: only attribution lines; the release settings send them all.
  RunResult release = Run({"--scene", "Menu", "--frames", "30"}, dataDir);
  ASSERT_EQ(release.exitCode, 0) << release.err;
  const std::string analytics = gamerun::ReadAll(dataDir / "analytics.jsonl");
  // Both kinds of line must be present before the search, as an empty or partial file would
  // contain no keys and prove nothing.
  ASSERT_NE(analytics.find("attribution"), std::string::npos);
  ASSERT_NE(analytics.find("user_property"), std::string::npos);
  std::vector<std::string> secrets{token, settings["storeSigningKey"].get<std::string>()};
  // Looping over a JSON array or object gives its values, so each configured key in these four
  // lists joins the search without being named here.
  for (const char* list : {"clientKeys", "mediationAppKeys", "attributionDevKeys", "attributionAppIds"})
    for (const auto& key : settings[list]) secrets.push_back(key.get<std::string>());
  for (const std::string& secret : secrets) {
    // An empty string is found at position 0 of every text, so an unset key would look like a
    // leak. Stopping here names the real cause.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(analytics.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(OnlineServicesRunTest, TheDataFoldersRemoteValuesChangeTheOlympusAdMultiplierLabel) {
  // Both runs use the same battle and seed, and each starts in its own folder, so the remote
  // values file is the only input that differs.
  const std::vector<std::string> battle{"--battle", "1:0:-1", "--autoplay", "--seed", "3", "--max-battle-seconds", "900"};
  RunResult shipped = Run(battle, dir / "shipped");
  ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
  // The runner's lines are kept in the log file (the console shows only warnings, errors and the summary).
  const std::string shippedLog = gamerun::ReadAll(dir / "shipped" / "mythbattle.log");
  // Without the file the multiplier is 0: the label keeps its authored text.
  ASSERT_NE(shippedLog.find("[Runner] PopupOlympusResult ad multiplier label '"), std::string::npos) << shippedLog;
  // The absence of X4 means something only because the line above proved that the label was logged
  // at all.
  EXPECT_EQ(shippedLog.find("[Runner] PopupOlympusResult ad multiplier label 'X4',"), std::string::npos) << shippedLog;
  fs::create_directories(dir / "remote");
  // The value is given as a string. The 3 is expected to show as X4, one more than the configured
  // number.
  std::ofstream(dir / "remote" / "RemoteConfig.json") << R"({"campaign_olympus_ads_multiplier": "3"})";
  RunResult remote = Run(battle, dir / "remote");
  ASSERT_EQ(remote.exitCode, 0) << remote.err;
  const std::string remoteLog = gamerun::ReadAll(dir / "remote" / "mythbattle.log");
  EXPECT_NE(remoteLog.find("[Runner] PopupOlympusResult ad multiplier label 'X4',"), std::string::npos) << remoteLog;
}

TEST_F(OnlineServicesRunTest, TheLeaderboardButtonShowsTheSignedInPlayersBoardsUntilClosed) {
  ASSERT_NO_FATAL_FAILURE(WriteGuideDoneSave());
  // One signed-in user with a score on a single board, so exactly one row is expected: Row0 with
  // 12, and no Row1.
  std::ofstream(dataDir / "gameservices.json")
      << R"({"user": {"name": "Ariadne", "id": "u-77"}, "leaderboards": {"Zuviziz Uvoviz Erivuruv": 12}})";
  const std::string screen = "LocalLeaderboards/Panel/";
  // The drive input takes one JSON command per line, so the newline is part of each command.
  auto cmd = [](Json j) { return j.dump() + "\n"; };
  std::string input;
  for (const Json& c : std::vector<Json>{
           {{"cmd", "wait"}, {"frames", 10}},
           {{"cmd", "wait_for"}, {"path", "Canvas-Cinematic"}, {"active", false}, {"timeout", 60}},
           {{"cmd", "wait"}, {"frames", 30}},
           {{"cmd", "wait_for"}, {"path", "Panels/Loading"}, {"active", false}},
           {{"cmd", "wait"}, {"frames", 60}},
           {{"cmd", "tap"}, {"path", "MenuSceneManager/PanelHome/Buttons/Leaderboard"}},  // 5
           {{"cmd", "wait"}, {"frames", 10}},
           {{"cmd", "get"}, {"path", screen + "Title"}},                // 7
           {{"cmd", "get"}, {"path", screen + "Rows/Row0/Board"}},      // 8
           {{"cmd", "get"}, {"path", screen + "Rows/Row0/Player"}},     // 9
           {{"cmd", "get"}, {"path", screen + "Rows/Row0/Score"}},      // 10
           {{"cmd", "find"}, {"name", "Row1"}},                         // 11
           {{"cmd", "tap"}, {"path", "MenuSceneManager/PanelHome/Buttons/Setting"}},  // 12: covered
           {{"cmd", "tap"}, {"path", screen + "Close"}},                // 13
           {{"cmd", "wait"}, {"frames", 5}},
           {{"cmd", "find"}, {"name", "LocalLeaderboards"}},            // 15
           {{"cmd", "get"}, {"path", "MenuSceneManager/PopupSetting"}},  // 16
           {{"cmd", "quit"}}})
    input += cmd(c);
  RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--drive", "-"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> a = r.answers();
  // Seventeen answers cover indices 0 to 16; the answer to quit, at 17, is not needed.
  ASSERT_GE(a.size(), 17u) << r.out;
  // Index 12 is left out on purpose: that tap lands on a covered button and need not succeed. Its
  // effect is judged at 16.
  for (size_t i : {5, 7, 8, 9, 10, 13}) ASSERT_TRUE(a[i].value("ok", false)) << i << ": " << a[i].dump();
  EXPECT_EQ(a[7].value("text", ""), "Leaderboards");
  EXPECT_EQ(a[8].value("text", ""), "Zuviziz Uvoviz Erivuruv");
  EXPECT_EQ(a[9].value("text", ""), "Ariadne");
  EXPECT_EQ(a[10].value("text", ""), "12");
  EXPECT_TRUE(a[11]["paths"].empty()) << "no score on the other board yet";
  EXPECT_TRUE(a[15]["paths"].empty()) << "closed";
  // Passes when the settings popup does not exist, so that get fails, or when it exists but is
  // inactive. Only a popup that is really open fails.
  EXPECT_FALSE(a[16].value("ok", false) && a[16].value("active", false)) << "the screen took the tap meant for the home";
}

}  // namespace onlineservicesruntest
