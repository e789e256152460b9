/*
 * Gives each test a running engine, a captured log and a settings file on disk, and puts the
 * process-wide state back afterwards. SetUp prepares the static switches and files first, then
 * creates the engine and loads an empty scene, and clears the log last. A test then changes the
 * settings if it needs to, calls MakeSetup to create the root object, and advances time with Step.
 * Because the root object reads the settings as it wakes, WriteSettings has to come before
 * MakeSetup.
 */
#pragma once
// Shared fixture for game-core tests: a headless engine with a fixed, exactly representable dt and an
// empty active scene, every log line captured, a temp resources root holding a valid settings file,
// and the process-wide switches (log switch, battle selection, link launcher, caches) reset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattlefieldController.h"
#include "core/BaseData.h"
#include "core/ExternalLink.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "tests/support/TempContent.h"

namespace coretest {

namespace fs = std::filesystem;

// A power of two has no rounding error in binary, so 64 frames sum to exactly one second.
inline constexpr double kDt = 1.0 / 64.0;

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

// Collects every engine log line while alive.
class LogCapture {
 public:
  // The sink captures this, so the object must stay at its address while installed; that is why
  // copying is deleted below. The sink it replaces is kept and put back on destruction.
  LogCapture() {
    previous_ = engine::Debug::SetSink(
        [this](engine::LogLevel level, std::string_view msg) { lines.push_back({level, std::string(msg)}); });
  }
  ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(std::string_view part) const {
    for (auto& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Compares level and whole text, for messages whose wording is part of the contract; Has accepts
  // a fragment at any level.
  bool HasExact(engine::LogLevel level, std::string_view text) const {
    for (auto& l : lines)
      if (l.level == level && l.text == text) return true;
    return false;
  }
  // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
  int Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines)
      if (l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  void Clear() { lines.clear(); }

  std::vector<LogLine> lines;

 private:
  engine::Debug::Sink previous_;
};

// A valid settings document whose per-edition entries name their list and edition ("prod-1").
inline nlohmann::json FixtureSettings() {
  // Three entries, one for each edition 0 to 2, so a getter's result shows which list and which
  // index it used.
  auto editions = [](const std::string& stem) {
    return nlohmann::json::array({stem + "-0", stem + "-1", stem + "-2"});
  };
  return {
      {"isTest", false},
      {"isTestServerLocal", false},
      {"showLog", true},
      {"isTestIAP", false},
      {"ignoreWatchAds", false},
      {"gameProviderType", 0},
      {"timeSecondsInDay", 86400},
      {"limitCampaignMap", 53},
      {"gameId", 7},
      {"emailSupport", "help@example.invalid"},
      {"discordUrl", "https://chat.example.invalid/join"},
      {"storeLinkScheme", "https://store.example.invalid/app?id="},
      {"serverUrlProductions", editions("prod")},
      {"serverUrlSandboxs", editions("sandbox")},
      {"serverUrlLocals", editions("local")},
      {"serverGiftCodeProduction", editions("gift-prod")},
      {"serverGiftCodeSandboxs", editions("gift-sandbox")},
      {"serverGiftCodeLocals", editions("gift-local")},
      {"clientKeys", editions("client")},
      {"mediationAppKeys", editions("mediation")},
      {"attributionDevKeys", editions("attribution-dev")},
      {"attributionAppIds", editions("attribution-app")},
      {"version", "9.8.7"},
      {"versionCode", 987},
      {"tournamentVersionCode", 55},
      {"testVersion", 3},
  };
}

// A derived fixture with its own SetUp must call this one first, since game objects need the
// engine and the active scene made here.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::Reset();
    engine::Screen::Reset();
    BaseData::Instance().ClearCache();
    Log::SetMode(true);
    BattlefieldController::ModeIndex = -1;
    BattlefieldController::StageIndex = -1;
    BattlefieldController::DifficultyIndex = -1;
    // Link openings are recorded and reported as successful instead of reaching the system. The
    // lambda captures this, so TearDown must put the previous launcher back before the fixture
    // dies.
    previousLauncher_ = ExternalLink::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    WriteSettings(FixtureSettings());
    engine::SceneManager::RegisterScene("CoreTestEmpty", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("CoreTestOther", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("CoreTestEmpty");
    // Cleared last, so lines logged during preparation do not count in tests that expect an empty
    // log.
    logs.Clear();
  }

  void TearDown() override {
    // The engine goes first, while the log capture and the recording launcher are still in place
    // for whatever its objects do as they are destroyed.
    engine_.reset();
    engine::Resources::Reset();
    engine::Screen::Reset();
    BaseData::Instance().ClearCache();
    ExternalLink::SetLauncher(std::move(previousLauncher_));
    Log::SetMode(true);
    BattlefieldController::ModeIndex = -1;
    BattlefieldController::StageIndex = -1;
    BattlefieldController::DifficultyIndex = -1;
  }

  void Step(int frames = 1) { engine_->StepFrames(frames); }

  fs::path ResourcesRoot() { return content_.Resources(); }
  void WriteResource(const std::string& relativePath, std::string_view text) { content_.Write(relativePath, text); }

  // Replaces the whole file; a test starts from FixtureSettings, changes fields and writes the
  // result.
  void WriteSettings(const nlohmann::json& settings) { WriteResource("settings/GameSettings.json", settings.dump(2)); }

  // A root object in the active scene; it wakes (and reads the settings) at once.
  GameSetup* MakeSetup(const std::string& name = "GameSetup") {
    engine::GameObject* go = engine::GameObject::Create(name);
    return go->AddComponent<GameSetup>();
  }

  // Declared before the engine and the temp content, so it is constructed before them and
  // destroyed after them.
  LogCapture logs;
  std::vector<std::vector<std::string>> launched;  // argument lists the link launcher received
  std::unique_ptr<engine::Engine> engine_;

 private:
  testsupport::TempContent content_{"core-test"};
  ExternalLink::Launcher previousLauncher_;
};

}  // namespace coretest
