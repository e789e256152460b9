#pragma once
// The game executable: command-line flags, backends, scene registration and the run loop.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct AppOptions {
  bool headless = false;
  std::string dataDir;
  std::string resources;
  uint64_t seed = 0;
  bool seedGiven = false;
  double dt = 1.0 / 60.0;
  int64_t frames = 0;     // 0: no frame limit
  double seconds = 0.0;   // 0: no time limit
  std::string scene;
  std::string battle;
  bool autoplay = false;
  std::string trace;
  double maxBattleSeconds = 1800.0;  // game time a --battle run may last before it stops as unfinished
  std::string drive;
  std::string screenshot;
  std::string store;  // "local": the local store sells the products of LocalStore.json; empty: not initialised
  std::string storeOutcome;  // with --store: "success" (default), "fail" or "cancel" for every purchase
  std::string ads;  // "watch", "skip" or "fail": the local advert network's outcome; empty: never ready
};

// A battle picked on the command line as MODE:STAGE:DIFFICULTY.
struct BattleSelection {
  int mode = 0;
  int stage = 0;
  int difficulty = 0;
};

// Nullopt with a message in `error` when the text is malformed or names no battle.
std::optional<BattleSelection> ParseBattleSelection(std::string_view text, std::string& error);

// Parses the flags. Nullopt when the run must end at once, with `exitCode` set: 0 after --help,
// 2 after a bad flag (the message is already on stderr).
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

// The whole run; returns the process exit code.
int RunApp(int argc, const char* const* argv);

// The game's content folder when --resources is not given: ./resources, then the source tree's folder
// seen from build/bin, then the one this binary was built from.
std::filesystem::path DefaultResources();

// Registers the built-in "Demo" scene.
void RegisterDemoScene();
