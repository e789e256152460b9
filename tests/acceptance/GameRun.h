#pragma once
// Runs the real binary for whole-game tests: a temp folder per test (its data folder inside), stdin from a
// string, stdout and stderr kept apart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace gamerun {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exit code, or -1 when the process died of a signal (or could not be waited for).
inline int WaitExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RunResult {
  int exitCode = -1;  // -1: killed by a signal, or not started
  std::string out;
  std::string err;
  // One parsed JSON value per line of stdout (discarded values where a line is not JSON).
  std::vector<Json> answers() const {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line, nullptr, false));
    return lines;
  }
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "mythbattle-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    dataDir = dir / "data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs `argv` (the binary first) to its end with `input` on stdin.
  RunResult Spawn(std::vector<std::string> argv, const std::string& input) {
    const fs::path in = dir / "stdin.txt", out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    if (spawned == 0) r.exitCode = WaitExit(pid);
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadAll(out);
    r.err = spawned == 0 ? ReadAll(err) : "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return r;
  }

  // A headless run of `folder` (the data folder unless given) driven by `commands` on stdin, one JSON object a
  // line; `flags` go before the driver's.
  RunResult Drive(const std::vector<Json>& commands, const std::vector<std::string>& flags = {},
                  const fs::path& folder = {}) {
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", (folder.empty() ? dataDir : folder).string()};
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.insert(argv.end(), {"--drive", "-"});
    return Spawn(std::move(argv), input);
  }

  // A new player's save whose guide is done (its checkpoint past any step list), for runs that are not
  // about the guide: a short run writes the save, which then gets the checkpoint and no play time (so the
  // intro still shows); nothing else of that run stays in the data folder.
  void WriteGuideDoneSave() { WriteGuideDoneSave(dataDir); }
  void WriteGuideDoneSave(const fs::path& folder) {
    const RunResult first = Spawn({MB_BINARY, "--headless", "--data-dir", folder.string(), "--frames", "30"}, "");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const fs::path save = folder / "PlayerRoammingData.json";
    Json record = Json::parse(ReadAll(save), nullptr, false);
    ASSERT_TRUE(record.is_object());
    record["tutorialCheckpoint"] = 1000;
    record["totalTimePlayed"] = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path() != save) fs::remove_all(entry.path());
    std::ofstream(save, std::ios::trunc) << record.dump();
  }

  fs::path dir;
  fs::path dataDir;
};

// The driver's commands, one JSON object each, and readers of its answers. Files keep their own
// helpers in a namespace named after the file: acceptance files are compiled in shared batches.
namespace drive {

inline Json Wait(int frames) { return {{"cmd", "wait"}, {"frames", frames}}; }
inline Json WaitSeconds(double seconds) { return {{"cmd", "wait"}, {"seconds", seconds}}; }
// Until `path` is active, at most `timeout` seconds of game time.
inline Json WaitFor(const std::string& path, double timeout = 30) {
  return {{"cmd", "wait_for"}, {"path", path}, {"active", true}, {"timeout", timeout}};
}
// Until `path` is active or inactive as `active` asks.
inline Json WaitUntil(const std::string& path, bool active, double timeout) {
  return {{"cmd", "wait_for"}, {"path", path}, {"active", active}, {"timeout", timeout}};
}
inline Json Tap(const std::string& path) { return {{"cmd", "tap"}, {"path", path}}; }
inline Json Get(const std::string& path) { return {{"cmd", "get"}, {"path", path}}; }
inline Json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
inline Json Scenes() { return {{"cmd", "scenes"}}; }
inline Json Screenshot(const std::string& file) { return {{"cmd", "screenshot"}, {"file", file}}; }

inline std::vector<Json> Then(std::vector<Json> first, const std::vector<Json>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// `field` of the first component of `type` in a `get` answer; null when there is none.
inline Json Field(const Json& answer, const std::string& type, const std::string& field) {
  if (!answer.contains("components")) return nullptr;
  for (const Json& c : answer["components"])
    if (c.value("type", "") == type && c.contains(field)) return c[field];
  return nullptr;
}

// Whether a `scenes` answer lists the scene `name`.
inline bool HasScene(const Json& scenes, const std::string& name) {
  for (const Json& s : scenes["scenes"])
    if (s.value("name", "") == name) return true;
  return false;
}

}  // namespace drive

}  // namespace gamerun
