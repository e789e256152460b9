#pragma once
// The quest engine's achievements. Until quests are built it holds none; Init is where they are dropped
// and rebuilt from the achievement data and the save's quest record. May be absent (callers check
// Current()).
#include "liveops/IQuest.h"
#include "services/OptionalService.h"

class QuestManager : public OptionalService<QuestManager> {
 public:
  virtual ~QuestManager() = default;
  virtual void Init() {}
  // A quest was completed: its platform achievement unlocks, and then the battle saves when paused.
  void HandleOnComplete(const IQuest& quest);
};
