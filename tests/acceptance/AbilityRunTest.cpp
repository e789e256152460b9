// Abilities in real battles through the binary: autoplayed campaign stages whose line-ups carry the
// kinds, each effect a trace line, every kind firing across a few runs, and a seed replaying its casts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/GameRun.h"

namespace abilityruntest {

namespace fs = std::filesystem;
using gamerun::Json;
using gamerun::ReadAll;
using gamerun::RunResult;

const std::set<std::string> kKinds = {"FeralImpulse",  "Tidebringer",   "Bulwark",          "RazorFocus",
                                      "ShieldAttack",  "CripplingStrikes", "GhoulClawnAttack", "ChimeraHornAttack",
                                      "EnchantTotem",  "BeatenToDeath",  "GolemComboHeavy",  "RagingRoar",
                                      "ChainsOfLight", "TridentCrush",   "HarpyRoar",        "DoubleStrafe",
                                      "HellArrowShower", "Powershot",    "HydraRoar",        "ChimeraSnakeBite",
                                      "SummonClubman", "SummonDemonWolf", "SolidDefense",    "HealingSalve"};

class AbilityRunTest : public gamerun::GameRunTest {
 protected:
  struct Run {
    std::string summary, trace;
  };
  // One autoplayed battle; `unlocked` starts from a save with all six troop classes.
  Run Play(const std::string& selection, bool unlocked, const std::string& name, const std::string& save = "") {
    const fs::path data = dir / (save.empty() ? name : save), trace = dir / (name + ".trace");
    if (unlocked) {
      Json units = Json::array();
      for (const char* unit : {"TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"})
        units.push_back({{"prefabName", unit}, {"talentLevels", Json::array({0})}, {"equipedCostume", 0},
                         {"unlockedCostumes", Json::array()}, {"isUnlocked", true}});
      fs::create_directories(data);
      std::ofstream(data / "PlayerRoammingData.json") << Json{{"units", units}}.dump();
    }
    RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", data.string(), "--battle", selection, "--autoplay",
                         "--seed", "3", "--trace", trace.string(), "--max-battle-seconds", "400"},
                        "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string last;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) last = line;
    return {last, ReadAll(trace)};
  }

  // kind -> casts by side ("1" the player, "2" the bot), from the trace's cast lines.
  static void CountCasts(const std::string& trace, std::map<std::string, std::set<std::string>>& sides,
                         std::string& malformed) {
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("cast ", 0) != 0) continue;
      std::istringstream fields(line);
      std::string word, frame, kind, caster, side, hits;
      fields >> word >> frame >> kind >> caster >> side >> hits;
      if (kind.empty() || caster.empty() || (side != "1" && side != "2") || hits.rfind("hits=", 0) != 0) {
        malformed = line;
        continue;
      }
      sides[kind].insert(side);
    }
  }
};

TEST_F(AbilityRunTest, EveryKindFiresInAFewAutoplayedStages) {
  struct Case {
    const char* selection;
    bool unlocked;
  } cases[] = {{"0:10:1", false}, {"0:20:1", false}, {"0:22:1", false}, {"0:28:0", false},
               {"0:33:1", false}, {"0:6:2", true},   {"0:20:1", true},  {"0:28:1", true},
               {"0:50:1", true},  {"0:25:1", false}, {"0:30:1", false},
               {"0:21:2", false}};
  std::map<std::string, std::set<std::string>> sides;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    const Run run = Play(c.selection, c.unlocked, "run" + std::to_string(n++));
    ASSERT_EQ(run.summary.rfind(std::string("[Battle] ") + c.selection + " ", 0), 0u) << run.summary;
    // The trace still opens with its first second, cast lines follow the second they happened in.
    EXPECT_EQ(run.trace.rfind("1 ", 0), 0u) << run.trace.substr(0, 200);
    std::string malformed;
    CountCasts(run.trace, sides, malformed);
    EXPECT_EQ(malformed, "");
  }
  for (const std::string& kind : kKinds) EXPECT_TRUE(sides.count(kind)) << kind << " never fired";
  // The cheer needs the auto-skill setting that a save gets past stage 3: the fresh-save test shows it.
  for (const auto& [kind, _] : sides)
    EXPECT_TRUE(kKinds.count(kind) || kind == "Hunting" || kind == "Encouragement") << kind;
  // The player's classes and the bot both cast.
  EXPECT_TRUE(sides["ChainsOfLight"].count("1"));
  EXPECT_TRUE(sides["GolemComboHeavy"].count("2"));
}

// The priest stands at its own reach from the enemy: a cheer that needs the enemy nearer never came.
TEST_F(AbilityRunTest, APriestCheersItsClubmanInTheFirstStagesOfAFreshSave) {
  std::map<std::string, std::set<std::string>> sides;
  for (int stage = 1; stage <= 8; ++stage) {
    const std::string selection = "0:" + std::to_string(stage) + ":0";
    SCOPED_TRACE(selection);
    const Run run = Play(selection, false, "stage" + std::to_string(stage), "campaign");
    ASSERT_EQ(run.summary.rfind("[Battle] " + selection + " ", 0), 0u) << run.summary;
    std::string malformed;
    CountCasts(run.trace, sides, malformed);
  }
  EXPECT_TRUE(sides["SummonClubman"].count("1"));
  EXPECT_TRUE(sides["Encouragement"].count("1"));
}

TEST_F(AbilityRunTest, TheSameSeedReplaysTheSameCasts) {
  const Run a = Play("0:22:1", false, "a"), b = Play("0:22:1", false, "b");
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_NE(a.trace.find("\ncast "), std::string::npos);
}

}  // namespace abilityruntest
