/*
 * Decides whether a lost campaign battle may offer a trial artifact set. The CompleteGame listener
 * records the last stage lost, and CanShowTryArtifact compares it with the stage asked about
 * before it consults the unlock state, the configured offers and the show counts. Init must run
 * before the battle ends, or no loss is recorded.
 */
#include "screens/TryFullArtifactService.h"

#include <vector>

#include "battle/BattlefieldController.h"
#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/assets/GamePlayConfigAsset.h"
#include "engine/io/Resources.h"
#include "services/remoteconfig/GameRemoteConfig.h"

void TryFullArtifactService::Init() {
  EventDispatcher& events = EventDispatcher::Instance();
  TryFullArtifactService* self = &Instance();
  // Removing first keeps a single registration when Init runs more than once.
  events.RemoveListener(EventID::CompleteGame, self, &TryFullArtifactService::HandleCompleteGame);
  events.RegisterListener(EventID::CompleteGame, self, &TryFullArtifactService::HandleCompleteGame);
}

void TryFullArtifactService::HandleCompleteGame(engine::Component* /*sender*/, const std::any& param) {
  if (BattlefieldController::ModeIndex != static_cast<int>(GameModeType::Campaign)) return;
  const bool* isWin = std::any_cast<bool>(&param);
  // A win, or a parameter that is not a bool, leaves the previous lost stage in place.
  if (isWin && !*isWin) finalStageLose = BattlefieldController::StageIndex;
}

void TryFullArtifactService::Clear() {
  finalStageLose = 0;
  numberShow.clear();
}

int TryFullArtifactService::GetNumberShow(TroopClothSets set) {
  const auto& shows = Instance().numberShow;
  auto it = shows.find(set);
  return it == shows.end() ? 0 : it->second;
}

// CanShowTryArtifact only reads this count, so whoever shows an offer has to add to it for the
// session limit to take effect.
void TryFullArtifactService::AddNumberShow(TroopClothSets set) { ++Instance().numberShow[set]; }

std::optional<FullArtifactItem> TryFullArtifactService::CanShowTryArtifact(bool isWin, GameModeType mode, int stage,
                                                                           DifficultyType difficulty) {
  if (mode != GameModeType::Campaign || isWin || stage != Instance().finalStageLose) return std::nullopt;
  MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
  if (map.IsUnlocked(difficulty, stage)) return std::nullopt;
  if (GameRemoteConfig::Instance().IsSyncData()) Log::Info("Get remote GetTryFullArtifact data");
  const auto* config =
      engine::Resources::Load<GamePlayConfigAsset>(std::string(PathObjectConstants::GetGamePlayData()));
  if (!config) return std::nullopt;
  for (const FullArtifactItem& offer : config->TryFullArtifacts()) {
    // With offers for stages 5 to 10 and 8 to 12, stage 9 is judged by the first alone, even when
    // its limit is used up.
    if (stage < offer.minStage || stage > offer.maxStage) continue;
    // Only the first entry that covers the stage counts.
    if (map.CanTrialFullArtifact(offer.troopClothType) &&
        GetNumberShow(offer.troopClothType) < offer.limitShowInSession)
      return offer;
    return std::nullopt;
  }
  return std::nullopt;
}
