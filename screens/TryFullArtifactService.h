#pragma once
// Decides when a lost campaign stage is offered again with a full artifact set lent for one battle:
// after a second loss in a row of the same stage (the listener of CompleteGame remembers the stage of
// the last campaign loss), on a stage not cleared at that difficulty, for the first offer whose stage
// range holds it, when that set was never tried in this save and was offered fewer times in this run
// than its limit.
#include <any>
#include <map>
#include <optional>

#include "abilities/TroopClothSets.h"
#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/Singleton.h"
#include "services/remoteconfig/FullArtifactItem.h"

namespace engine {
class Component;
}

class TryFullArtifactService : public Singleton<TryFullArtifactService> {
 public:
  // Registers the CompleteGame listener; any number of calls leave exactly one registration.
  static void Init();
  static std::optional<FullArtifactItem> CanShowTryArtifact(bool isWin, GameModeType mode, int stage,
                                                            DifficultyType difficulty);
  // Offers of that set shown in this run.
  static int GetNumberShow(TroopClothSets set);
  static void AddNumberShow(TroopClothSets set);

  // The listener: a campaign loss remembers its stage.
  void HandleCompleteGame(engine::Component* sender, const std::any& param);
  int FinalStageLose() const { return finalStageLose; }
  // Back to the state of a fresh run (tests).
  void Clear();

 private:
  int finalStageLose = 0;
  std::map<TroopClothSets, int> numberShow;
};
