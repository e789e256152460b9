// mb_upgrade: spends a save's coins and experience on upgrades, as a simple player does in the
// character view between two battles (scripts/win-rate runs it after every battle).
// Usage: mb_upgrade --data-dir DIR [--resources DIR]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/PathObjectConstants.h"
#include "core/BaseData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "screens/character/AutoUpgrade.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  // The resources folder defaults to the one in the source tree; the data folder has no default,
  // and leaving it out ends in the usage message.
  fs::path data, resources = fs::path(MB_SOURCE_DIR) / "resources";
  // Options are read in pairs. A last option without a value is not read: with a lone
  // `--data-dir`, argc is 2, the loop never runs and data stays empty.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--data-dir") == 0) data = argv[i + 1];
    else if (std::strcmp(argv[i], "--resources") == 0) resources = argv[i + 1];
    else {
      std::fprintf(stderr, "mb_upgrade: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // With an error code, is_directory reports a path it cannot examine as false instead of
  // throwing.
  std::error_code ec;
  if (data.empty() || !fs::is_directory(data, ec) || !fs::is_directory(resources, ec)) {
    std::fprintf(stderr, "usage: mb_upgrade --data-dir DIR [--resources DIR] (both existing folders)\n");
    return 2;
  }
  // Both folders are set before the engine exists and before the first asset or save is asked for.
  engine::Paths::SetResourcesRoot(resources);
  engine::Paths::SetDataDir(data);
  engine::SceneManager::RegisterScene("Upgrade", [](engine::Scene&) {});
  auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 60.0});
  engine::SceneManager::LoadSceneNow("Upgrade");

  const auto* gamePlay =
      BaseData::Instance().GetDataFromResources<GamePlayConfigAsset>(PathObjectConstants::GetGamePlayData(), true);
  // Exit code 1 means the work failed; 2 is kept for wrong arguments.
  if (!gamePlay) {
    std::fprintf(stderr, "mb_upgrade: no GamePlayData under %s\n", resources.c_str());
    return 1;
  }
  // A reference, not a copy: what Spend changes here is what the last line prints as left.
  PlayerRoammingData& save = DataUtility::RoammingData();
  const UpgradeSpending spent = AutoUpgrade::Spend(save, *gamePlay);
  if (!DataUtility::SaveRoammingData(false)) {
    std::fprintf(stderr, "mb_upgrade: cannot write the save in %s\n", data.c_str());
    return 1;
  }
  std::printf("[Upgrade] skill steps=%d talent levels=%d coins=%d exp=%d left coins=%d exp=%d\n", spent.skillSteps,
              spent.talentLevels, spent.coins, spent.experience, save.Money(), save.Exp());
  return 0;
}
