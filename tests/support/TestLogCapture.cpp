// Linked into every test program: the log lines of a test are held back and printed only when the test
// fails, so a passing run does not bury real problems under the errors the tests provoke on purpose.
// MB_TEST_LOG=1 prints every line as it comes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {

constexpr size_t kKeptLines = 2000;  // the last lines of a test that logs without end

class LogCaptureListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    lines_.clear();
    dropped_ = 0;
    engine::Debug::SetSink([this](engine::LogLevel level, std::string_view msg) {
      const char* prefix = level == engine::LogLevel::Error     ? "error: "
                           : level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
      if (lines_.size() == kKeptLines) {
        lines_.pop_front();
        ++dropped_;
      }
      lines_.push_back(prefix + std::string(msg));
    });
  }

  void OnTestEnd(const ::testing::TestInfo& info) override {
    engine::Debug::SetSink({});
    if (info.result()->Failed() && (!lines_.empty() || dropped_ > 0)) {
      std::fprintf(stderr, "--- log of %s.%s", info.test_suite_name(), info.name());
      if (dropped_ > 0) std::fprintf(stderr, " (its first %zu lines left out)", dropped_);
      std::fprintf(stderr, " ---\n");
      for (const std::string& line : lines_) std::fprintf(stderr, "%s\n", line.c_str());
      std::fprintf(stderr, "--- end of the log ---\n");
    }
    lines_.clear();
  }

 private:
  std::deque<std::string> lines_;
  size_t dropped_ = 0;
};

const bool kRegistered = [] {
  const char* all = std::getenv("MB_TEST_LOG");
  if (all && std::string_view(all) == "1") return false;
  ::testing::UnitTest::GetInstance()->listeners().Append(new LogCaptureListener);
  return true;
}();

}  // namespace
