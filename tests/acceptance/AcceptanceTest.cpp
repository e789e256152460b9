// Whole-game runs of the real binary: flags, exit codes, screenshots and the automation driver.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace acceptancetest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using gamerun::ReadAll;
using gamerun::RunResult;
using gamerun::WaitExit;

// Fixture that puts the binary, the data folder and a default scene in front of a test's own
// flags. Both Run and the hand-made spawn in the SIGTERM test build their command line through
// Argv.
class AcceptanceTest : public gamerun::GameRunTest {
 protected:
  // These runs exercise the engine on the small demo field unless a test names its own scene.
  std::vector<std::string> Argv(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{MB_BINARY, "--data-dir", dataDir.string()};
    // Only a separate "--scene" argument is recognised; it suppresses the default, so the flag is
    // not passed twice.
    if (std::find(args.begin(), args.end(), "--scene") == args.end()) {
      argv.push_back("--scene");
      argv.push_back("Demo");
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  // Runs the game to the end with `input` on stdin; stdout and stderr are kept apart.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = "") {
    return Spawn(Argv(args), input);
  }
};

// Width and height from the IHDR chunk, when the file starts like a PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const fs::path& file) {
  const std::string bytes = ReadAll(file);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each) and the two 4-byte
  // sizes, so the reads at 16 and 20 stay inside the data.
  if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // PNG stores numbers with the highest byte first: 00 00 07 80 becomes 7 * 256 + 128 = 1920.
    // The cast stops bytes above 0x7F from being sign-extended.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return std::make_pair(be32(16), be32(20));
}

// Distinct colours over a sparse grid of the picture: a blank frame has one.
size_t DistinctColours(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  // An unreadable picture counts as zero colours, which fails the callers' minimum of 3 instead of
  // crashing the test.
  if (!loaded) return 0;
  // One fixed 32-bit format lets each pixel be read as a single uint32_t, whatever format the file
  // was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return 0;
  std::set<uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 8) {
    // The pitch is in bytes and may include padding, so the row is found through a byte pointer
    // before it is read as pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; x += 8) colours.insert(row[x]);
  }
  SDL_FreeSurface(rgba);
  return colours.size();
}

// The last line gets its newline too, so the driver receives each command as a complete line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

TEST_F(AcceptanceTest, HelpListsEveryFlag) {
  RunResult r = Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--headless", "--data-dir", "--resources", "--seed", "--dt", "--frames", "--seconds",
                           "--scene", "--battle", "--autoplay", "--trace", "--drive", "--screenshot", "--help"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(AcceptanceTest, BadUsageExitsWithTwoAndSaysWhy) {
  // --headless keeps a regression from opening a window that never closes.
  struct Case {
    // The last argument also labels a failure, so a case needs at least one.
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--headless", "--bogus"}, "--bogus"},
      {{"--headless", "--battle", "9:x"}, "--battle"},
      {{"--headless", "--battle", "0:54:0"}, "--battle"},
      {{"--headless", "--battle", "7:1:0"}, "unknown mode"},
      {{"--headless", "--frames", "10", "--seconds", "1"}, "--frames"},
      {{"--headless", "--frames", "0"}, "--frames"},
      {{"--headless", "--dt", "0"}, "--dt"},
      {{"--headless", "--seed", "-4"}, "--seed"},
      {{"--headless", "--seed", "18446744073709551616"}, "--seed"},
      {{"--headless", "--frames", "9223372036854775808"}, "--frames"},
      {{"--headless", "--scene", "NoSuchScene"}, "NoSuchScene"},
      {{"--headless", "--resources", "/nonexistent/folder"}, "--resources"},
      {{"--headless", "--drive", "/nonexistent/script.jsonl"}, "--drive"},
      {{"--headless", "--store-outcome", "fail"}, "--store"},
      {{"--headless", "--store", "local", "--store-outcome", "refund"}, "--store-outcome"},
  };
  // The two long numbers are 2^64 and 2^63, each one past the largest unsigned and signed 64-bit
  // value, so they check that overflow is refused and not wrapped.
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.back();
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args.back() << ": " << r.err;
    // The reason goes to stderr alone; a caller that reads answers from stdout sees nothing.
    EXPECT_EQ(r.out, "") << c.args.back();
  }
}

// Without --headless a window that cannot open ends the run at once, saying why, instead of running unseen.
TEST_F(AcceptanceTest, AWindowThatCannotOpenEndsTheRunWithOne) {
  struct Case {
    const char* driver;
    const char* display;
    const char* mentions;
  } cases[] = {
      {"x11", ":987", "DISPLAY=:987"},        // set but nothing listens there
      {nullptr, ":987", "cannot open a window"},  // SDL falls back to a driver that has no windows to show
  };
  const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
  const char* oldDisplay = std::getenv("DISPLAY");
  // Copied before the loop because setenv may invalidate the pointers getenv returned. Afterwards
  // oldDisplay only tells whether the variable was set.
  const std::string savedDriver = oldDriver ? oldDriver : "", savedDisplay = oldDisplay ? oldDisplay : "";
  for (const Case& c : cases) {
    if (c.driver) setenv("SDL_VIDEODRIVER", c.driver, 1);
    else unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", c.display, 1);
    // A frame limit ends a run that wrongly carries on, with 0.
    RunResult r = Run({"--frames", "120"});
    // EXPECT rather than ASSERT in this loop: an early return would skip the lines below that put
    // DISPLAY back for later tests.
    EXPECT_EQ(r.exitCode, 1) << (c.driver ? c.driver : "default") << ": " << r.err;
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << "it names the way out: " << r.err;
    // Errors reach the console and the log file alike.
    EXPECT_NE(r.err.find("error: [Render] no window could be opened"), std::string::npos) << r.err;
    EXPECT_NE(ReadAll(dataDir / "mythbattle.log").find("error: [Render] no window could be opened"),
              std::string::npos);
  }
  setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  if (oldDisplay) setenv("DISPLAY", savedDisplay.c_str(), 1);
  else unsetenv("DISPLAY");
}

// Settings without an entry for the running edition stop the start instead of reading past a list.
TEST_F(AcceptanceTest, SettingsWithoutTheEditionStopTheStart) {
  fs::path resources = dir / "resources";
  fs::create_directories(resources / "settings");
  // Starts from the real settings, so the emptied list is the only difference and the cause of the
  // failure is clear.
  Json settings = Json::parse(ReadAll(fs::path(MB_SOURCE_DIR) / "resources/settings/GameSettings.json"));
  // Assigning to a missing key would silently create it, and the test would then no longer empty a
  // list the game reads.
  ASSERT_TRUE(settings.contains("serverUrlProductions")) << settings.dump();
  settings["serverUrlProductions"] = Json::array();
  std::ofstream(resources / "settings/GameSettings.json") << settings.dump();
  RunResult r = Run({"--headless", "--frames", "5", "--resources", resources.string()});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("[Setup]"), std::string::npos) << r.err;
}

TEST_F(AcceptanceTest, HeadlessRunWritesAPngOfTheScene) {
  const fs::path png = dir / "x.png";
  RunResult r = Run({"--headless", "--frames", "120", "--screenshot", png.string()});
  // Without a clean exit there may be no picture, so the checks below would only add noise.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto size = PngSize(png);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, std::make_pair(1920u, 1080u));
  EXPECT_GE(DistinctColours(png), 3u);  // sky, ground and at least one shape
  // 120 frames at the default step of 1/60 s make exactly 2.000 s of game time.
  EXPECT_NE(r.err.find("headless run: 120 frames, 2.000 s game time, scene Demo"), std::string::npos) << r.err;
  EXPECT_NE(ReadAll(dataDir / "mythbattle.log").find("headless run: 120 frames"), std::string::npos);
}

TEST_F(AcceptanceTest, DrivenScenesAnswersOneLineAndExits) {
  RunResult r = Run({"--headless", "--drive", "-"}, "{\"cmd\":\"scenes\"}\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<Json> answers = r.answers();
  // ASSERT, because the lines below index the first answer.
  ASSERT_EQ(answers.size(), 1u) << r.out;
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[0]["active"], "Demo");
  EXPECT_EQ(answers[0]["scenes"].at(0)["name"], "Demo");

  // Empty input is the end of input at once.
  RunResult empty = Run({"--headless", "--drive", "-"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.out, "");
}

TEST_F(AcceptanceTest, MalformedLineIsAnsweredAndTheRunGoesOn) {
  // Three lines: cut-off JSON, an unknown command and a valid one. Each must get its own answer,
  // in order.
  RunResult r = Run({"--headless", "--drive", "-"}, "{\"cmd\":\n{\"cmd\":\"dance\"}\n{\"cmd\":\"wait\",\"frames\":3}\n");
  EXPECT_EQ(r.exitCode, 0);
  std::vector<Json> answers = r.answers();
  ASSERT_EQ(answers.size(), 3u) << r.out;
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_TRUE(answers[0]["error"].is_string());
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2]["ok"], true);
  // The two refused lines used up no frames, so waiting for 3 ends at frame 3.
  EXPECT_EQ(answers[2]["frame"], 3);
}

// Sends ten commands in one script and checks each answer by its index, so adding or moving a
// command shifts the numbers used below.
TEST_F(AcceptanceTest, DriverRoundTrips) {
  const fs::path shot = dir / "driven.png";
  RunResult r = Run({"--headless", "--seed", "11", "--drive", "-"},
                    Lines({R"({"cmd":"wait","frames":30})",
                           R"({"cmd":"get","path":"Units/Blue1"})",
                           R"({"cmd":"find","name":"Banner"})",
                           R"({"cmd":"tree","path":"Field"})",
                           R"({"cmd":"key","key":"Space","action":"press"})",
                           R"({"cmd":"wait_for","path":"*/Red3","active":true,"timeout":1})",
                           R"({"cmd":"wait_for","path":"Units/Nobody","timeout":0.5})",
                           R"({"cmd":"screenshot","file":")" + shot.string() + R"("})",
                           R"({"cmd":"quit"})",
                           R"({"cmd":"scenes"})"}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<Json> a = r.answers();
  // Ten commands give nine answers: quit is answered itself, and the scenes command behind it is
  // not.
  ASSERT_EQ(a.size(), 9u) << r.out;  // nothing after quit
  for (size_t i = 0; i < a.size(); ++i) {
    // Answer 6 is the wait for an object that does not exist, the one command meant to fail; its
    // timeout is checked further down.
    if (i != 6) {
      EXPECT_EQ(a[i]["ok"], true) << i << ": " << a[i].dump();
    }
  }

  EXPECT_EQ(a[0]["frame"], 30);

  const Json& get = a[1];
  EXPECT_EQ(get["name"], "Blue1");
  EXPECT_EQ(get["active"], true);
  bool sawMarcher = false;
  for (const Json& c : get["components"]) {
    if (c["type"] == "Transform") {
      EXPECT_GT(c["localPosition"][0].get<double>(), -26.0);  // it has marched
    }
    // The flag stays false both when the component is missing and when its speed is not a number.
    if (c["type"] == "DemoMarcher") sawMarcher = c["speed"].is_number();
  }
  EXPECT_TRUE(sawMarcher) << get.dump();

  // The order of the paths counts as well as their content, as it does for the children compared
  // below.
  EXPECT_EQ(a[2]["paths"], Json::parse(R"(["Field/PlayerCastle/Banner","Field/EnemyCastle/Banner"])"));
  std::vector<std::string> children;
  for (const Json& c : a[3]["tree"]["children"]) children.push_back(c["name"]);
  EXPECT_EQ(children, (std::vector<std::string>{"Ground", "PlayerCastle", "EnemyCastle"}));

  EXPECT_EQ(a[4]["key"], "Space");
  EXPECT_EQ(a[6]["error"], "timeout");
  // Counted from the end of the previous command, since the frame number runs on through the whole
  // script.
  EXPECT_EQ(a[6]["frame"].get<int>() - a[5]["frame"].get<int>(), 30);  // 0.5 s at 1/60 s

  auto size = PngSize(shot);
  ASSERT_TRUE(size.has_value());
  EXPECT_GE(DistinctColours(shot), 3u);
}

TEST_F(AcceptanceTest, SameSeedSameRun) {
  const std::string script = Lines({R"({"cmd":"wait","frames":90})", R"({"cmd":"get","path":"Units/Red2"})",
                                    R"({"cmd":"get","path":"Units/Blue3"})"});
  RunResult first = Run({"--headless", "--seed", "5", "--drive", "-"}, script);
  RunResult second = Run({"--headless", "--seed", "5", "--drive", "-"}, script);
  RunResult other = Run({"--headless", "--seed", "6", "--drive", "-"}, script);
  ASSERT_EQ(first.exitCode, 0);
  // Makes sure there is real output to compare; two empty runs would also be equal.
  ASSERT_EQ(first.answers().size(), 3u);
  // Compares the raw text, so a difference in the last digit of a position is enough to fail.
  EXPECT_EQ(first.out, second.out);
  // A game that ignored the seed would pass the check above; this one shows that the seed has an
  // effect.
  EXPECT_NE(first.out, other.out);
}

TEST_F(AcceptanceTest, EscapeReachesTheGameAndLeavesTheDemo) {
  RunResult r = Run({"--headless", "--drive", "-"},
                    Lines({R"({"cmd":"key","key":"Escape"})", R"({"cmd":"scenes"})"}));
  EXPECT_EQ(r.exitCode, 0);
  std::vector<Json> a = r.answers();
  // Escape is answered and then ends the run, so the scenes command after it gets no answer.
  ASSERT_EQ(a.size(), 1u) << r.out;
  EXPECT_EQ(a[0]["ok"], true);
}

// Spawns the game by hand because Run returns only after the exit, while this test has to signal a
// live process whose input is still open.
TEST_F(AcceptanceTest, SigtermEndsADrivenRunGracefully) {
  int toGame[2], fromGame[2];
  ASSERT_EQ(pipe(toGame), 0);
  ASSERT_EQ(pipe(fromGame), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In each pipe, index 0 is the read end and index 1 the write end. The child gets the read end
  // of one as stdin and the write end of the other as stdout.
  posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
  const fs::path err = dir / "stderr.txt";
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added, so the copies exist before the originals are
  // closed. A write end of its own stdin pipe left open in the child would keep it from ever
  // seeing end of input.
  for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::vector<std::string> argv = Argv({"--headless", "--drive", "-"});
  std::vector<char*> cargv;
  // These pointers lead into the strings of argv, which must stay alive and unchanged until the
  // spawn.
  for (auto& s : argv) cargv.push_back(s.data());
  // posix_spawn finds the end of the argument list by this null pointer.
  cargv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toGame[0]);
  // With this write end still open here, the read loop below would hang instead of seeing end of
  // file if the game died early.
  close(fromGame[1]);
  // posix_spawn returns its error number directly; it is checked only after the child's pipe ends
  // and the actions are released.
  ASSERT_EQ(spawned, 0);

  // One answer proves the handlers are in place and the game is waiting for the next line.
  const std::string cmd = "{\"cmd\":\"wait\",\"frames\":2}\n";
  ASSERT_EQ(write(toGame[1], cmd.data(), cmd.size()), static_cast<ssize_t>(cmd.size()));
  // Read one byte at a time to stop right at the newline; end of file or an error ends the loop
  // too and leaves a short answer.
  std::string answer;
  char c = 0;
  while (read(fromGame[0], &c, 1) == 1 && c != '\n') answer += c;
  EXPECT_EQ(Json::parse(answer, nullptr, false)["ok"], true) << answer;

  kill(pid, SIGTERM);
  // The game's stdin is still open here, so exit code 0 comes from handling the signal and not
  // from reaching end of input. Closing toGame[1] earlier would blur the two.
  EXPECT_EQ(WaitExit(pid), 0);
  close(toGame[1]);
  close(fromGame[0]);
  // The closing summary shows that the run ended in its normal way, with just the two frames the
  // wait command asked for.
  EXPECT_NE(ReadAll(err).find("headless run: 2 frames"), std::string::npos) << ReadAll(err);
}

}  // namespace acceptancetest
