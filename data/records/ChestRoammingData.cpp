/*
 * Runs the daily Pandora purchase limit on the local clock and passes save requests on to
 * DataUtility.
 */
#include "data/records/ChestRoammingData.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/SaveClock.h"

int64_t ChestRoammingData::TimeRemainResetBuyPandora() const {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return 0;
  // A deadline of 100 read at 130 would give -30, which is raised to 0.
  return std::max<int64_t>(0, nextTimeResetByPandoraBox - clock->NowInSeconds());
}

void ChestRoammingData::RequestSaveRoamingData(bool canSaveCloud) { DataUtility::RequestSaveRoamingData(canSaveCloud); }

void ChestRoammingData::RefreshData() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  // The count of opened chests is not part of this daily reset.
  if (nextTimeResetByPandoraBox < clock->NowInSeconds()) {
    nextTimeResetByPandoraBox = clock->EndTimeOfDaySeconds();
    numberBuyPandoraRemain = ConfigConstants::NumberLimitBuyPandoraBoxInday;
  }
}
