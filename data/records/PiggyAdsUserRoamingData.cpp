/*
 * Fills and resets the bank lazily: ListPiggyAdsItem adds the free drop, while RefreshData only
 * re-arms the flag that permits it.
 */
#include "data/records/PiggyAdsUserRoamingData.h"

#include "core/TimeManager.h"
#include "data/SaveClock.h"

std::vector<PiggyAdsItemUserData>& PiggyAdsUserRoamingData::ListPiggyAdsItem() {
  if (!m_listPiggyAdsItemUserData) m_listPiggyAdsItemUserData.emplace();
  // A bank that still holds drops leaves the flag false, so the free drop waits until a read finds
  // the list empty.
  if (!dailyAdsShowed && m_listPiggyAdsItemUserData->empty()) {
    PiggyAdsItemUserData drop;
    drop.SetData(kDailyFreeCoins, 0, DifficultyType::NORMAL);
    m_listPiggyAdsItemUserData->push_back(drop);
    dailyAdsShowed = true;
  }
  return *m_listPiggyAdsItemUserData;
}

void PiggyAdsUserRoamingData::CleanData() {
  if (m_listPiggyAdsItemUserData) m_listPiggyAdsItemUserData->clear();
  m_level = 0;
  dailyAdsShowed = false;
  nextTimeResetAd = 0;
}

void PiggyAdsUserRoamingData::RefreshData() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  if (nextTimeResetAd < clock->NowInSeconds()) {
    nextTimeResetAd = clock->EndTimeOfDaySeconds();
    dailyAdsShowed = false;
  }
}
