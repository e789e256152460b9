// Hostile flags, files and saves through the real binary: refused with exit code 2, written only as
// regular files, a save that cannot be written told to the player, and a --battle run that recovered its
// save from the backup still plays its battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace hostileinputtest {

namespace fs = std::filesystem;
using gamerun::Json;
using gamerun::ReadAll;
using gamerun::RunResult;

// Each test gets its own temp folder from the base class. The checks tell exit codes apart: 2 for
// a refused flag or path, 1 for a battle that did not start, 0 for a run that went through.
class HostileInputTest : public gamerun::GameRunTest {
 protected:
  // The fixed flags come first and `args` follow, so a test lists only what it varies. The data
  // folder is always `dataDir`; a test that needs another one calls Spawn itself.
  RunResult Run(std::vector<std::string> args, const std::string& input = "") {
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", dataDir.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, input);
  }
  // Judges by the absence of one line in stderr, so the wording here must match the binary's.
  // Empty stderr also counts as started, which is why the exit code is checked beside it.
  static bool BattleStarted(const RunResult& r) { return r.err.find("[Runner] the battle did not start") == std::string::npos; }
};

TEST_F(HostileInputTest, NumbersThatAreNotFiniteOrPastTheStepCapAndADataDirThatIsAFileExitWithTwo) {
  // An existing regular file, given further down as the data folder.
  std::ofstream(dir / "plain-file") << "x";
  struct Case {
    std::vector<std::string> args;
    // Text that stderr must contain, so a run refused for some other reason does not pass.
    const char* mentions;
  } cases[] = {
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--dt", "-inf"}, "--dt"},
      {{"--dt", "0.5"}, "1/3 s"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--battle", "0:1:1", "--max-battle-seconds", "nan"}, "--max-battle-seconds"},
      {{"--battle", "0:1:1", "--max-battle-seconds", "inf"}, "--max-battle-seconds"},
  };
  for (const Case& c : cases) {
    // Names the row by its last two arguments, e.g. "--max-battle-seconds nan" for a row that
    // starts with --battle. Each row therefore needs at least two arguments, with the tested flag
    // and value at the end.
    SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
  // Spawned directly because Run would put in `dataDir` as the folder.
  RunResult file = Spawn({MB_BINARY, "--headless", "--frames", "1", "--data-dir", (dir / "plain-file").string()}, "");
  EXPECT_EQ(file.exitCode, 2);
  EXPECT_NE(file.err.find("not a folder"), std::string::npos) << file.err;
  // These digits parse to the double nearest 1/3, so this checks that the limit is inclusive,
  // while 0.5 above is past it.
  RunResult capped = Run({"--frames", "2", "--dt", "0.3333333333333333"});
  EXPECT_EQ(capped.exitCode, 0) << "the cap itself is allowed: " << capped.err;
  EXPECT_NE(Run({"--help"}).out.find("1/3"), std::string::npos) << "the help names the cap";
}

TEST_F(HostileInputTest, ScreenshotsAndTracesAreWrittenOnlyAsRegularFiles) {
  const fs::path target = dir / "precious.txt";
  std::ofstream(target) << "untouched";
  // Both links lead to a file that exists, so a write that followed either one would change
  // "untouched", which is read back at the end.
  fs::create_symlink(target, dir / "shot.png");
  fs::create_symlink(target, dir / "trace.txt");

  RunResult shot = Run({"--frames", "2", "--screenshot", (dir / "shot.png").string()});
  EXPECT_NE(shot.exitCode, 0);
  EXPECT_NE(shot.err.find("could not write the screenshot"), std::string::npos) << shot.err;

  RunResult trace = Run({"--battle", "0:1:1", "--trace", (dir / "trace.txt").string()});
  EXPECT_EQ(trace.exitCode, 2);
  EXPECT_NE(trace.err.find("--trace"), std::string::npos) << trace.err;

  // The raw literals hold the JSON quotes, and each "\n" outside them is a real line break that
  // ends a command. Answers come in command order: 0 the wait, 1 the linked file, 2 the plain one.
  RunResult driven = Run({"--drive", "-"}, R"({"cmd":"wait","frames":2})" "\n" R"({"cmd":"screenshot","file":")" +
                                               (dir / "shot.png").string() + "\"}\n" +
                                               R"({"cmd":"screenshot","file":")" + (dir / "real.png").string() + "\"}\n");
  const std::vector<Json> answers = driven.answers();
  ASSERT_EQ(answers.size(), 3u) << driven.out << driven.err;
  EXPECT_EQ(answers[1]["ok"], false) << answers[1].dump();
  EXPECT_EQ(answers[2]["ok"], true) << answers[2].dump();
  EXPECT_EQ(ReadAll(target), "untouched");
  EXPECT_TRUE(fs::is_regular_file(dir / "real.png"));
}

TEST_F(HostileInputTest, TheLogIsPrivateAndNeverWrittenThroughALink) {
  // SetUp only names `dataDir`; it has to exist before a link can be put in it.
  fs::create_directories(dataDir);
  const fs::path target = dir / "precious.txt";
  std::ofstream(target) << "untouched";
  fs::create_symlink(target, dataDir / "mythbattle.log");
  EXPECT_EQ(Run({"--frames", "3"}).exitCode, 0);
  EXPECT_EQ(ReadAll(target), "untouched");

  // Removes the link, not its target, so the next run has to create the log itself.
  fs::remove(dataDir / "mythbattle.log");
  EXPECT_EQ(Run({"--frames", "3"}).exitCode, 0);
  // The mask keeps just the nine rwx bits, and the equality demands exactly 0600: any group or
  // other access fails.
  EXPECT_EQ(fs::status(dataDir / "mythbattle.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ReadAll(dataDir / "mythbattle.log").find("[App] seed"), std::string::npos);
}

TEST_F(HostileInputTest, DriverWaitsPastTheRunsLengthAreRefused) {
  // With a run of 5 seconds, 6 seconds is too long, and so are 100000 frames; 3 frames fit. The
  // last answer also shows that a refused command does not end the script.
  RunResult r = Run({"--seconds", "5", "--drive", "-"},
                    R"({"cmd":"wait","seconds":6})" "\n" R"({"cmd":"wait","frames":100000})" "\n"
                    R"({"cmd":"wait","frames":3})" "\n");
  const std::vector<Json> answers = r.answers();
  ASSERT_EQ(answers.size(), 3u) << r.out << r.err;
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_NE(answers[0].value("error", "").find("cap"), std::string::npos) << answers[0].dump();
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2]["ok"], true);
}

TEST_F(HostileInputTest, ABattleThatNeverStartsFailsTheRun) {
  // A single frame ends the run before the battle begins, which is reported as 1, not as the 2 of
  // a refused flag.
  RunResult r = Run({"--battle", "0:1:1", "--frames", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("did not start"), std::string::npos) << r.err;
}

// The save is unreadable, its backup is older than the cloud copy: the copy is restored at start, and
// the battle asked for is still played.
TEST_F(HostileInputTest, ABattleRunThatRecoversItsSaveFromTheBackupStillPlaysItsBattle) {
  // Played to the end so that the game itself writes the save, its backup and the cloud copy that
  // the next steps alter.
  RunResult first = Run({"--battle", "0:1:1", "--autoplay", "--seed", "1"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_TRUE(fs::exists(dataDir / "PlayerRoammingData.json.bak"));
  ASSERT_FALSE(fs::is_empty(dataDir / "cloud"));
  Json backup = Json::parse(ReadAll(dataDir / "PlayerRoammingData.json.bak"));
  backup["totalTimePlayed"] = 1.0;  // older than the cloud copy
  std::ofstream(dataDir / "PlayerRoammingData.json.bak", std::ios::trunc) << backup.dump();
  // 100000 opened and never closed arrays: not valid JSON, and nested deep enough to strain a
  // recursive parser.
  std::ofstream(dataDir / "PlayerRoammingData.json", std::ios::trunc) << "{\"units\":" << std::string(100000, '[');

  RunResult second = Run({"--battle", "0:1:1", "--autoplay", "--seed", "1"});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.err.find("[Data] Loaded the backup"), std::string::npos) << second.err;
  EXPECT_TRUE(BattleStarted(second)) << second.err;
  EXPECT_EQ(second.out.find(" unfinished "), std::string::npos) << second.out;
  // Either outcome will do; what matters is that the battle was fought to a result.
  EXPECT_TRUE(second.out.find(" victory ") != std::string::npos || second.out.find(" defeat ") != std::string::npos)
      << second.out;
}

// A file-size limit makes every write of the save fail (even for root): the player is told once, in
// the game, and the run goes on.
TEST_F(HostileInputTest, ASaveThatCannotBeWrittenIsToldToThePlayerOnce) {
  // Made beforehand, outside the limited shell.
  fs::create_directories(dataDir);
  const std::string script = Json{{"cmd", "wait"}, {"frames", 120}}.dump() + "\n" +
                             Json{{"cmd", "get"}, {"path", "SetupSceneManager/PopupMessage/Content/Text"}}.dump() + "\n";
  // Only the game's own files are limited: its answers pass through a pipe to an unlimited cat.
  const std::string shell = "(trap '' XFSZ; ulimit -f 2; exec \"$0\" --headless --data-dir \"$1\" --drive -) | cat";
  // After -c and its script, sh takes the next arguments as $0 and $1, so the two paths need no
  // quoting inside the script. The ignored XFSZ signal stays ignored across exec, so an oversized
  // write returns an error instead of killing the game. The pipeline's exit status is that of cat,
  // so the checks rest on the answers.
  RunResult r = Spawn({"/bin/sh", "-c", shell, MB_BINARY, dataDir.string()}, script);
  const std::vector<Json> answers = r.answers();
  // Both answers present means the game was still running after the 120 frames.
  ASSERT_EQ(answers.size(), 2u) << r.out << r.err;
  EXPECT_EQ(answers[1]["active"], true) << answers[1].dump();
  EXPECT_NE(answers[1].value("text", "").find("could not be saved"), std::string::npos) << answers[1].dump();
  EXPECT_FALSE(fs::exists(dataDir / "PlayerRoammingData.json")) << "the save could not be written";
}

}  // namespace hostileinputtest
