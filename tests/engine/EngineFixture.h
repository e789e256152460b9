#pragma once
// Shared fixture for engine tests: a headless engine with a fixed, exactly representable dt and a fixed
// seed, an empty scene loaded as the active scene, fresh Resources/PlayerPrefs, captured log lines, and a
// temp resources root (and data folder) created on first use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "tests/support/TempContent.h"

namespace enginetest {

namespace fs = std::filesystem;

inline constexpr double kDt = 1.0 / 64.0;
inline constexpr uint64_t kSeed = 20240601;

// Collects log lines while alive; restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      if (level == engine::LogLevel::Error) errors.emplace_back(msg);
      if (level == engine::LogLevel::Warning) warnings.emplace_back(msg);
    });
  }
  ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool HasError(std::string_view part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() {
    errors.clear();
    warnings.clear();
  }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Debug::Sink previous_;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::Reset();
    engine::PlayerPrefs::Reset();
    engine::Random::InitState(kSeed);
    engine::SceneManager::RegisterScene("EngineFixtureEmpty", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("EngineFixtureEmpty");
  }

  void TearDown() override {
    engine_.reset();
    engine::Resources::Reset();
    engine::PlayerPrefs::Reset();
  }

  // Helpers are public so table rows (plain lambdas) can use them.
 public:
  engine::Engine& E() { return *engine_; }
  void Step(int frames = 1) { engine_->StepFrames(frames); }

  // A fresh resources root (and data folder beside it) for this test; created on the first call.
  fs::path ResourcesRoot() { return content_.Resources(); }
  // Writes `text` to `relativePath` under the temp resources root.
  void WriteResource(const std::string& relativePath, std::string_view text) { content_.Write(relativePath, text); }

  std::unique_ptr<engine::Engine> engine_;

 private:
  testsupport::TempContent content_{"engine-test"};
};

}  // namespace enginetest
