/*
 * Decides which check-in rewards and prompts are available from the day count, the ad flags and
 * the local clock. The checks build on each other: CanShowPopup adds conditions to CanShowButton,
 * which starts from IsReceivedAllReward. Claims are not recorded here but through the setters and
 * the reference that DayReceivedAds returns.
 */
#include "data/records/SevenDayRewardRoamingData.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "core/screens/PanelController.h"
#include "data/ConfigConstants.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "tutorial/Tutorial.h"

bool SevenDayRewardRoamingData::CanReceiveReward() {
  if (IsReceivedAllReward()) return false;
  const TimeManager* clock = SaveClock::Local();
  // The comparison is strict, so the stored second itself is still too early; without a clock the
  // answer is no.
  return clock && nextTimeReceiveSeconds < clock->NowInSeconds();
}

bool SevenDayRewardRoamingData::CanReceiveRewardAds(int indexday) {
  std::vector<bool>& ads = DayReceivedAds();
  if (indexday < 0 || indexday >= static_cast<int>(ads.size())) return false;
  // With dayReceived at 3, indices 0 to 2 qualify while their flag is false; index 3 is the fourth
  // day, not claimed yet.
  return !ads[static_cast<size_t>(indexday)] && indexday < dayReceived;
}

bool SevenDayRewardRoamingData::IsReceivedAllReward() {
  return dayReceived >= ConfigConstants::SevenDayRewardLimitDay && IsReceivedAllRewardAds();
}

bool SevenDayRewardRoamingData::IsReceivedAllRewardAds() {
  const std::vector<bool>& ads = DayReceivedAds();
  return std::all_of(ads.begin(), ads.end(), [](bool taken) { return taken; });
}

bool SevenDayRewardRoamingData::CanShowButton() {
  if (IsReceivedAllReward()) return false;
  PlayerRoammingData* player = Owner();
  if (!player) return false;
  return player->MapUserRomaingData().MapUnlockedCurrent() >= ConfigConstants::RequireMapIndexShowSevenDayReward &&
         player->IsCompleteTutorial(ConfigConstants::FirstTutorialCheckPoint);
}

bool SevenDayRewardRoamingData::CanShowPopup() {
  // Never over a guide step, nor just before the troop-unlock effect shows.
  if (const Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->IsDoing()) return false;
  if (const PanelController* panels = PanelController::Instance(); panels && panels->CanShowEffectUnlockTroop())
    return false;
  return CanShowButton();
}

void SevenDayRewardRoamingData::ClearData() {
  nextTimeReceiveSeconds = 0;
  dayReceived = 0;
  std::vector<bool>& ads = DayReceivedAds();
  std::fill(ads.begin(), ads.end(), false);
}

std::vector<bool>& SevenDayRewardRoamingData::DayReceivedAds() {
  // A list that already exists keeps its size, so index bounds must come from the list, not from
  // the constant.
  if (!dayReceivedAds) dayReceivedAds.emplace(static_cast<size_t>(ConfigConstants::SevenDayRewardLimitDay), false);
  return *dayReceivedAds;
}
