// Olympus balance with the shipped content, played by the automatic player: the first Olympus stage is
// won by a late-game army (every troop unlocked, talents at their cap) and lost by a new player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/units/AllTroopName.h"
#include "tests/acceptance/GameRun.h"

namespace olympusbalancetest {

namespace fs = std::filesystem;
using gamerun::Json;
using gamerun::ReadAll;
using gamerun::RunResult;

Json ReadContent(const std::string& path) {
  return Json::parse(ReadAll(fs::path(MB_SOURCE_DIR) / "resources" / (path + ".json")), nullptr, false);
}

class OlympusBalanceTest : public gamerun::GameRunTest {
 protected:
  // The summary line of Olympus stage 0 played with the save in `data` (none: a new player).
  std::string Play(const fs::path& data) {
    RunResult r = Spawn({MB_BINARY, "--headless", "--data-dir", data.string(), "--battle", "1:0:-1", "--autoplay",
                         "--seed", "5", "--max-battle-seconds", "900"},
                        "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string last;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) last = line;
    EXPECT_EQ(last.rfind("[Battle] 1:0:-1 finished ", 0), 0u) << r.out;
    return last;
  }

  static int Kills(const std::string& summary) {
    const size_t at = summary.find(" kills=");
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + 7));
  }

  // A save whose units are all unlocked with every talent at its cap.
  void WriteLateGameSave(const fs::path& data) {
    Json units = Json::array();
    for (const char* name : {"TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"})
      units.push_back({{"prefabName", name}, {"talentLevels", Json::array({10})}, {"equipedCostume", 0},
                       {"unlockedCostumes", Json::array()}, {"isUnlocked", true}});
    fs::create_directories(data);
    std::ofstream(data / "PlayerRoammingData.json") << Json{{"units", units}}.dump();
  }
};

// The stage ends on its own when the day's coins have all been carried onto the field and the last golden
// enemy fell, or earlier when the horse falls. Each of stage 0's enemies carries one coin, so the stage is
// won exactly when the kills reach the day's coins (the god, when slain, counts one more).
TEST_F(OlympusBalanceTest, TheFirstStageIsWonByALateGameArmyAndLostByANewOne) {
  const Json stage = ReadContent("OlympusLevelsData")["stages"][0];
  const int enemies = stage.value("coinPerDay", 0);
  ASSERT_GT(enemies, 0);
  for (const Json& wave : stage["waveScenarios"])
    for (const Json& troop : wave["troops"]) {
      const std::string name(AllTroopNames::Name(static_cast<AllTroopName>(troop.get<int>())));
      EXPECT_EQ(ReadContent("Units/" + name)["hudStats"].value("populationSlots", 0), 1) << name;
    }

  const fs::path late = dir / "late";
  WriteLateGameSave(late);
  const std::string won = Play(late);
  EXPECT_GE(Kills(won), enemies) << won;

  const std::string lost = Play(dir / "new");
  EXPECT_LT(Kills(lost), enemies) << lost;
}

}  // namespace olympusbalancetest
