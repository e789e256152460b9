/*
 * Keeps the event's currencies and daily limits, announcing currency changes and starting a new
 * day from a stored deadline.
 */
#include "data/records/ChrismasEventRoamingData.h"

#include "core/EventDispatcher.h"
#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/SaveClock.h"

void ChrismasEventRoamingData::SetSock(int value) {
  sock = value;
  EventDispatcher::Instance().PostEvent(EventID::ChrismasCurrencyChange);
}

void ChrismasEventRoamingData::SetCandy(int value) {
  candy = value;
  EventDispatcher::Instance().PostEvent(EventID::ChrismasCurrencyChange);
}

void ChrismasEventRoamingData::SetBell(int value) {
  bell = value;
  EventDispatcher::Instance().PostEvent(EventID::ChrismasCurrencyChange);
}

void ChrismasEventRoamingData::ReloadEvent(int eventId) {
  if (eventId == id) return;
  SetSock(0);
  SetCandy(0);
  SetBell(0);
  id = eventId;
  numberRewardCampaignRemain = 0;
  // Zero lies behind a running clock, so the refresh below starts a new day even if today was
  // already counted for the former event; without a clock the drops stay 0 until a later refresh.
  nextTimeResetDay = 0;
  RefreshData();
}

// Clears only the open counters; the deadline and the campaign drops keep their values.
void ChrismasEventRoamingData::CheatsNewDay() {
  numberOpenXmasBox = 0;
  numberBellOpen = 0;
  numberCandyOpen = 0;
  numberSockOpen = 0;
}

void ChrismasEventRoamingData::RefreshData() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  if (nextTimeResetDay < clock->NowInSeconds()) {
    nextTimeResetDay = clock->EndTimeOfDaySeconds();
    CheatsNewDay();
    numberRewardCampaignRemain = ConfigConstants::ChrismasNumberRewardCampaignInDay;
  }
}
