#pragma once
// Shared fixture for the save tests: a temp data folder and resources root, a headless engine (dt 1/64)
// whose active scene holds a root object and an auto-save object, fresh preferences, caches and data
// layer, a fake analytics service, and every log line captured. The engine goes first at tear-down, so
// its last flush lands in the temp folder before the folder is removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseData.h"
#include "core/EventDispatcher.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/TimeManager.h"
#include "data/AutoSaveData.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/SaveClock.h"
#include "data/SaveJson.h"
#include "data/records/EventServerRoamingData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "tests/support/TempContent.h"
#include "platform/analytics/FakeAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace savetest {

namespace fs = std::filesystem;

inline constexpr double kDt = 1.0 / 64.0;

class Logs {
 public:
  Logs() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      lines.push_back({level, std::string(msg)});
    });
  }
  ~Logs() { engine::Debug::SetSink(std::move(previous_)); }
  Logs(const Logs&) = delete;
  Logs& operator=(const Logs&) = delete;

  int Count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  bool Has(std::string_view part) const { return Count(part) > 0; }
  bool HasError(std::string_view part) const {
    for (const auto& l : lines)
      if (l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() { lines.clear(); }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  engine::Debug::Sink previous_;
};

// Every posting of one event while alive.
class EventRecorder {
 public:
  explicit EventRecorder(EventID id) : id_(id) {
    EventDispatcher::Instance().RegisterListener(id_, this, "recorder",
                                                 [this](engine::Component*, const std::any& p) { params.push_back(p); });
  }
  ~EventRecorder() { EventDispatcher::Instance().RemoveListener(id_, this, "recorder"); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  std::vector<std::any> params;

 private:
  EventID id_;
};

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() / ("save-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "resources");
    fs::create_directories(root_ / "data");
    savedResources_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(root_ / "resources");
    engine::Paths::SetDataDir(root_ / "data");
    ResetProcessState();
    analytics = std::make_shared<platform::FakeAnalytics>();
    GameAnalytics::Instance().SetService(analytics);
    GameAnalytics::Instance().Init(true);

    engine::SceneManager::RegisterScene("SaveTestScene", [](engine::Scene&) {
      engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
      engine::GameObject::Create("AutoSaveData")->AddComponent<AutoSaveData>();
    });
    engine::SceneManager::RegisterScene("SaveTestBare", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("SaveTestScene");
    // The root object's wake sets the log switch from its settings; these tests read the log.
    Log::SetMode(true);
    // A fixed local clock; no server clock until a test gives one.
    localClock.Setup(DateTime::FromCalendar(2024, 3, 5, 10, 0, 0), false, 86400);
    SaveClock::SetClocks(&localClock, nullptr);
    logs.Clear();
  }

  void TearDown() override {
    engine_.reset();
    ResetProcessState();
    GameAnalytics::Instance().SetService(nullptr);
    engine::Paths::SetResourcesRoot(savedResources_);
    engine::Paths::SetDataDir({});
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static void ResetProcessState() {
    DataUtility::Unload();
    DataUtility::SetCloudCopyWriter(nullptr);
    AutoSaveData::ClearStack();
    EventServerRoamingData::Unload();
    SaveClock::SetClocks(nullptr, nullptr);
    engine::PlayerPrefs::Reset();
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    GameRemoteConfig::Instance().Reset();
    GameDataUtility::ClearCache();
    Log::SetMode(true);
  }

  void Step(int frames = 1) { engine_->StepFrames(frames); }

  fs::path DataDir() const { return root_ / "data"; }
  fs::path SavePath() const { return DataUtility::RoammingDataPath(); }

  void WriteResource(const std::string& relative, std::string_view text) {
    const fs::path file = root_ / "resources" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // Resources remembers files it found missing: a file written now is seen once it is forgotten.
    testsupport::TempContent::ForgetCached(relative);
  }
  void WriteSaveFile(std::string_view text) { WriteFile(SavePath(), text); }
  static void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string SaveText() const { return ReadText(SavePath()); }
  SaveJson SaveFileJson() const { return SaveJson::parse(SaveText()); }

  // Files in the data folder whose names start with `prefix`.
  std::vector<fs::path> FilesStartingWith(std::string_view prefix) const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(DataDir()))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
  }

  // A template "UnitsPrefabs/<name>" carrying `talents` talents: one on the root, the rest on children
  // (a node holds one component per type).
  void WriteUnitTemplate(const std::string& name, int talents) {
    nlohmann::json node = {{"name", name}, {"components", nlohmann::json::array()}};
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < talents; ++i) {
      const nlohmann::json talent = nlohmann::json::array({{{"type", "Talent"}}});
      if (i == 0) {
        node["components"] = talent;
      } else {
        children.push_back({{"name", "Talent" + std::to_string(i)}, {"components", talent}});
      }
    }
    node["children"] = children;
    WriteResource("UnitsPrefabs/" + name + ".prefab.json", node.dump());
  }

  Logs logs;
  TimeManager localClock;
  std::shared_ptr<platform::FakeAnalytics> analytics;
  std::unique_ptr<engine::Engine> engine_;

 private:
  fs::path root_;
  fs::path savedResources_;
};

}  // namespace savetest
