// Seeded campaign, Olympus and hell runs whose summary lines (results, counts and state hash) must not
// move under changes meant to keep battles as they are. A change that alters battles on purpose
// regenerates ReferenceRuns.inc with scripts/reference-table in its own commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace referencerunstest {

struct ReferenceRun {
  const char* selection;
  int seed;
  int cap;  // battle seconds; 0: none
  const char* summary;
};

const ReferenceRun kRuns[] = {
#include "tests/acceptance/ReferenceRuns.inc"
};

class ReferenceRunsTest : public gamerun::GameRunTest {};

TEST_F(ReferenceRunsTest, SeededRunsGiveTheirReferenceSummaryLines) {
  for (const ReferenceRun& run : kRuns) {
    SCOPED_TRACE(std::string(run.selection) + " seed " + std::to_string(run.seed));
    const std::filesystem::path data = dir / (std::string(run.selection) + "-" + std::to_string(run.seed));
    std::vector<std::string> argv{MB_BINARY,  "--headless", "--data-dir", data.string(), "--battle",
                                  run.selection, "--autoplay", "--seed",   std::to_string(run.seed)};
    if (run.cap > 0) {
      argv.push_back("--max-battle-seconds");
      argv.push_back(std::to_string(run.cap));
    }
    gamerun::RunResult r = Spawn(argv, "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string summary;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
      if (line.rfind("[Battle] ", 0) == 0) summary = line;
    EXPECT_EQ(summary, run.summary);
  }
}

}  // namespace referencerunstest
