/*
 * Requests a save on pause only when the game services report an unlock for the quest.
 */
#include "liveops/QuestManager.h"

#include "battle/BattlefieldController.h"
#include "services/GameServicesWrapper.h"

void QuestManager::HandleOnComplete(const IQuest& quest) {
  if (GameServicesWrapper::Instance().UnlockAchievementIfNeeded(quest)) BattlefieldController::needSaveWhenPause = true;
}
