// The battle runner of the command line: selections that name no battle, a campaign battle played by
// the automatic player to its summary line, and the same seed giving the same battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace battleruntest {

namespace fs = std::filesystem;
using gamerun::ReadAll;
using gamerun::RunResult;

class BattleRunTest : public gamerun::GameRunTest {
 protected:
  RunResult Battle(const std::vector<std::string>& args, const fs::path& data) {
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", data.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, "");
  }

  static std::string LastLine(const std::string& text) {
    std::string last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) last = line;
    return last;
  }

  // Until the battle flow exists, the battle scene never starts a battle: the runner says so.
  static bool FlowMissing(const RunResult& r) { return r.err.find("[Runner] the battle did not start") != std::string::npos; }
};

TEST_F(BattleRunTest, SelectionsThatNameNoBattleExitWithTwoAndSayWhy) {
  // A copy of the content without the normal stage 2.
  const fs::path resources = dir / "resources";
  fs::copy(fs::path(MB_SOURCE_DIR) / "resources", resources, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(resources / "StageScenarios/Normal/StageScenario_02_normal.json"));

  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--battle", "0:0:1"}, "campaign stages are 1..53"},
      {{"--battle", "0:54:1"}, "campaign stages are 1..53"},
      {{"--battle", "0:1:3"}, "campaign difficulty is 0..2"},
      {{"--battle", "0:1"}, "MODE:STAGE:DIFFICULTY"},
      {{"--battle", "1:-1:-1"}, "Olympus stages start at 0"},
      {{"--battle", "1:3:-1"}, "no Olympus stage 3"},
      {{"--battle", "1:0:0"}, "Olympus battles take difficulty -1"},
      {{"--battle", "2:2:-1"}, "the hell battle is 2:1:-1"},
      {{"--battle", "0:2:1", "--resources", resources.string()}, "no campaign stage 2 at difficulty 1"},
      {{"--battle", "0:1:1", "--scene", "Menu"}, "leave out --scene"},
      {{"--trace", (dir / "t.txt").string()}, "--battle"},
      {{"--battle", "0:1:1", "--max-battle-seconds", "0"}, "--max-battle-seconds"},
  };
  for (const Case& c : cases) {
    RunResult r = Battle(c.args, dataDir);
    EXPECT_EQ(r.exitCode, 2) << c.args[1];
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args[1];
  }
}

TEST_F(BattleRunTest, AnAutoplayedStageEndsWithItsSummaryAndTheSaveWritten) {
  // Stage 1 normal as the issue names it, and a stage whose bot falls to today's troops.
  for (const char* selection : {"0:1:1", "0:30:0"}) {
    SCOPED_TRACE(selection);
    const fs::path data = dir / selection, trace = dir / (std::string(selection) + ".trace");
    RunResult r = Battle({"--battle", selection, "--autoplay", "--seed", "5", "--trace", trace.string(),
                          "--max-battle-seconds", "600"},
                         data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string summary = LastLine(r.out);
    ASSERT_EQ(summary.rfind("[Battle] " + std::string(selection) + " ", 0), 0u) << r.out;
    ASSERT_FALSE(FlowMissing(r)) << r.err;
    for (const char* field : {" time=", " frames=", " kills=", " reward=", " hash="})
      EXPECT_NE(summary.find(field), std::string::npos) << field << " in " << summary;
    // One line a second of battle time.
    const std::string lines = ReadAll(trace);
    EXPECT_EQ(lines.rfind("1 ", 0), 0u) << lines.substr(0, 200);
    ASSERT_EQ(summary.find(" unfinished "), std::string::npos) << summary;
    EXPECT_TRUE(summary.find(" victory ") != std::string::npos || summary.find(" defeat ") != std::string::npos);
    EXPECT_NE(ReadAll(data / "mythbattle.log").find("[Runner] continue on"), std::string::npos)
        << "the result dialog was answered";
    EXPECT_NE(lines.find("\nend "), std::string::npos);
    // Left through the menu and the normal quit: the save on disk holds the reward.
    const gamerun::Json save = gamerun::Json::parse(ReadAll(data / "PlayerRoammingData.json"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    const size_t at = summary.find(" reward=");
    const int reward = std::stoi(summary.substr(at + 8));
    if (summary.find(" victory ") != std::string::npos) {
      EXPECT_GT(reward, 0);
    }
    EXPECT_GE(save.value("money", -1), reward);
  }
}

// The campaign's curve with the shipped content: the first stage is won by the automatic player, the last
// hard stage is lost (a new player's troops against its army and bosses).
TEST_F(BattleRunTest, TheFirstStageIsWonAndTheLastHardStageLost) {
  struct Case {
    const char* selection;
    const char* result;
  } cases[] = {{"0:1:1", " victory "}, {"0:53:2", " defeat "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    RunResult r = Battle({"--battle", c.selection, "--autoplay", "--seed", "5", "--max-battle-seconds", "900"},
                         dir / c.selection);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(LastLine(r.out).find(c.result), std::string::npos) << LastLine(r.out);
  }
}

TEST_F(BattleRunTest, OlympusAndHellPlayToTheirResultHeadless) {
  // Olympus ends when the day's coins are spawned and its last enemy falls, or the castle does; hell
  // goes on night after night until the castle falls, so its run is capped.
  struct Case {
    const char* selection;
    const char* cap;
  } cases[] = {{"1:0:-1", "900"}, {"2:1:-1", "120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    RunResult r = Battle({"--battle", c.selection, "--autoplay", "--seed", "3", "--max-battle-seconds", c.cap},
                         dir / c.selection);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string summary = LastLine(r.out);
    ASSERT_EQ(summary.rfind("[Battle] " + std::string(c.selection) + " ", 0), 0u) << r.out;
    EXPECT_NE(summary.find(" score="), std::string::npos) << summary;
    if (std::string(c.selection) == "1:0:-1") {
      EXPECT_NE(summary.find(" finished "), std::string::npos) << summary;
      const std::string log = ReadAll(dir / c.selection / "mythbattle.log");
      EXPECT_NE(log.find("[Runner] continue on PopupOlympusResult"), std::string::npos) << log;
    }
  }
}

TEST_F(BattleRunTest, TheSameSeedPlaysTheSameBattle) {
  std::vector<std::string> summaries, traces;
  for (const char* run : {"a", "b"}) {
    const fs::path trace = dir / (std::string(run) + ".trace");
    RunResult r = Battle({"--battle", "0:1:1", "--autoplay", "--seed", "11", "--trace", trace.string(),
                          "--max-battle-seconds", "300"},
                         dir / run);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(FlowMissing(r)) << r.err;
    summaries.push_back(LastLine(r.out));
    traces.push_back(ReadAll(trace));
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_FALSE(traces[0].empty());
}

TEST_F(BattleRunTest, ADrivenBattlePutsItsSummaryOnStderr) {
  RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--battle", "0:1:1",
                       "--max-battle-seconds", "2.5", "--drive", "-"},
                      "{\"cmd\":\"wait\",\"frames\":600}\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(LastLine(r.err).rfind("[Battle] 0:1:1 ", 0), 0u) << r.err;
  EXPECT_EQ(r.out.find("[Battle]"), std::string::npos) << r.out;
  const std::string log = ReadAll(dataDir / "mythbattle.log");
  EXPECT_NE(log.find("\n[Runner] unfinished after 2.5 s\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n[Battle] 0:1:1 unfinished "), std::string::npos) << "the summary is logged too";
}

}  // namespace battleruntest
