#pragma once
// The quest engine's achievements. Until quests are built it holds none; Init is where they are dropped
// and rebuilt from the achievement data and the save's quest record. May be absent (callers check
// Current()).
#include "services/OptionalService.h"

class QuestManager : public OptionalService<QuestManager> {
 public:
  virtual ~QuestManager() = default;
  virtual void Init() {}
};
