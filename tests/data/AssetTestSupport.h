#pragma once
// Shared set-up for configuration-asset, reward-table and remote-configuration tests: the resources root
// is the fixture folder, caches are fresh, log lines are captured, the rewards stream is seeded and the
// remote configuration runs on a scripted backend that is available but not yet ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BaseData.h"
#include "core/Log.h"
#include "data/GameDataUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace assettest {

namespace fs = std::filesystem;

inline constexpr uint64_t kSeed = 7177;

// Points the game's loaders at another content tree, with nothing cached from the previous one.
inline void UseRoot(const fs::path& root) {
  engine::Paths::SetResourcesRoot(root);
  engine::Resources::Reset();
  BaseData::Instance().ClearCache();
  GameDataUtility::ClearCache();
}

// A validator's problem list: whether one mentions `part`, and all of them for a failure message.
inline bool Has(const std::vector<std::string>& problems, const std::string& part) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(part) != std::string::npos; });
}
inline std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out.append(p).append("\n");
  return out;
}

inline fs::path FixtureRoot() { return fs::path(MB_SOURCE_DIR) / "tests" / "data" / "fixtures" / "assets"; }

// The fixture file `relative` (with extension) as JSON.
inline nlohmann::json ReadFixture(const std::string& relative) {
  std::ifstream in(FixtureRoot() / relative);
  return nlohmann::json::parse(in);
}

class LogLines {
 public:
  LogLines() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      lines.push_back({level, std::string(msg)});
    });
  }
  ~LogLines() { engine::Debug::SetSink(std::move(previous_)); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int Count(engine::LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.level == level && l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  int Errors(std::string_view part = "") const { return Count(engine::LogLevel::Error, part); }
  std::string AllErrors() const {
    std::string out;
    for (const auto& l : lines)
      if (l.level == engine::LogLevel::Error) out += l.text + "\n";
    return out;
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

class AssetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(FixtureRoot());
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    Log::SetMode(true);
    engine::Random::InitState(kSeed);
    remote = std::make_shared<platform::FakeRemoteConfig>();
    GameRemoteConfig::Instance().SetBackend(remote);
    GameRemoteConfig::Instance().Init(true);
    logs.Clear();
  }

  void TearDown() override {
    GameRemoteConfig::Instance().Reset();
    BaseData::Instance().ClearCache();
    engine::Resources::Reset();
    engine::Paths::SetResourcesRoot(savedRoot_);
  }

  // Activates the staged remote values, as a successful fetch does.
  void MakeRemoteReady() {
    ASSERT_TRUE(remote->CompleteFetch(true));
    ASSERT_TRUE(GameRemoteConfig::Instance().IsSyncData());
  }

  template <class T>
  T* Load(std::string_view path) {
    return BaseData::Instance().GetDataFromResources<T>(path, true);
  }

  std::shared_ptr<platform::FakeRemoteConfig> remote;
  LogLines logs;

 private:
  fs::path savedRoot_;
};

}  // namespace assettest
