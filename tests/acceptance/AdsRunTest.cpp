// Local adverts through the real binary: without --ads nothing ever fills; with it the rewarded video
// fills a moment after start; an unknown outcome is a usage error.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace adsruntest {

using gamerun::RunResult;
namespace fs = std::filesystem;

class AdsRunTest : public gamerun::GameRunTest {
 protected:
  RunResult Run(std::vector<std::string> args, const fs::path& data) {
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", data.string(), "--scene", "Menu"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, "");
  }
};

TEST_F(AdsRunTest, OnlyAScriptedRunFillsAnAdvert) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    bool fills;
  };
  const Row rows[] = {
      {"no flag", {"--frames", "120"}, 0, false},
      {"watch", {"--frames", "120", "--ads", "watch"}, 0, true},
      {"skip", {"--frames", "120", "--ads", "skip"}, 0, true},
      {"too early", {"--frames", "30", "--ads", "watch"}, 0, false},
      {"unknown outcome", {"--frames", "10", "--ads", "Watch"}, 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path data = dir / r.name;
    RunResult run = Run(r.args, data);
    ASSERT_EQ(run.exitCode, r.exitCode) << run.err;
    const std::string log = fs::exists(data / "mythbattle.log") ? gamerun::ReadAll(data / "mythbattle.log") : "";
    EXPECT_EQ(log.find("[Ads] Rewarded video available: true") != std::string::npos, r.fills) << log.substr(0, 2000);
  }
}

}  // namespace adsruntest
