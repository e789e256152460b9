/*
 * Sets up the surroundings of a service test and takes them down again. SetUp points the resources
 * at the shipped folder, starts an engine and diverts its log into a list that the helpers search.
 * The log sink, the resources and the engine reach beyond one test, so a derived fixture that
 * overrides SetUp or TearDown must call the base version too.
 */
#pragma once
// A running engine, a throw-away data folder (the shipped resources stay the root) and the engine log
// captured, for the online-service tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "tests/support/TempContent.h"

namespace servicestest {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data = content_.Data();
    engine::Paths::SetResourcesRoot(std::filesystem::path(MB_SOURCE_DIR) / "resources");
    engine::Resources::Reset();
    engine_ = std::make_unique<engine::Engine>();
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      logs.push_back({level, std::string(msg)});
    });
    Log::SetMode(true);
  }
  void TearDown() override {
    // The sink refers to this fixture, so the earlier one is put back first, before the engine
    // shuts down.
    engine::Debug::SetSink(std::move(previous_));
    engine_.reset();
    engine::Resources::Reset();
  }

  bool Logged(engine::LogLevel level, std::string_view part) const {
    for (const auto& [l, text] : logs)
      if (l == level && text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string AllLogs() const {
    std::string out;
    for (const auto& [l, text] : logs) out += text + "\n";
    return out;
  }

  // The lines of analytics.jsonl, parsed.
  std::vector<nlohmann::ordered_json> AnalyticsLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(data / "analytics.jsonl");
    // A line that is not valid JSON throws and fails the test; a missing file just gives an empty
    // list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  std::filesystem::path data;
  std::vector<std::pair<engine::LogLevel, std::string>> logs;
  std::unique_ptr<engine::Engine> engine_;

 private:
  testsupport::TempContent content_{"services-test"};
  engine::Debug::Sink previous_;
};

}  // namespace servicestest
