/*
 * Pins how the game's logger hands messages to the engine log and how its on/off switch holds them
 * back. A LogCapture records what arrives, and the tests compare level and text. The switch is
 * static and outlives a test, so the fixture turns it on both before and after each one.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::LogCapture;
using engine::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetMode(true); }
  void TearDown() override { Log::SetMode(true); }
  LogCapture logs;
};

TEST_F(LogTest, EachLevelWritesWhileOn) {
  // Removes anything that SetMode in SetUp wrote, so the count below covers these four calls
  // alone.
  logs.Clear();
  Log::Info("[Time] Current time UTC: 5");
  Log::Warning("[Menu] late");
  Log::Error("[Data] Data null");
  Log::Exception(std::invalid_argument("bad id"));
  ASSERT_EQ(logs.lines.size(), 4u);
  EXPECT_TRUE(logs.HasExact(LogLevel::Info, "[Time] Current time UTC: 5"));
  EXPECT_TRUE(logs.HasExact(LogLevel::Warning, "[Menu] late"));
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "[Data] Data null"));
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "std::invalid_argument: bad id"));
}

TEST_F(LogTest, SwitchingReportsOnlyWhenTurnedOn) {
  logs.Clear();
  Log::SetMode(false);
  EXPECT_TRUE(logs.lines.empty());
  Log::SetMode(true);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.HasExact(LogLevel::Info, "[Log] Set log: True"));
}

TEST_F(LogTest, OffSilencesTheLoggerButNotTheEngineLog) {
  Log::SetMode(false);
  logs.Clear();
  Log::Info("[Setup] a");
  Log::Warning("[Setup] b");
  Log::Error("[Setup] c");
  Log::Exception(std::runtime_error("d"));
  EXPECT_FALSE(Log::IsShowLog());
  EXPECT_TRUE(logs.lines.empty());
  // Calls the engine directly, so the switch does not apply.
  engine::Debug::Log("TourV2 userID abc");
  EXPECT_TRUE(logs.HasExact(LogLevel::Info, "TourV2 userID abc"));
}

}  // namespace
