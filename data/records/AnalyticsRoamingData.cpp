/*
 * Builds the two battle statistics on first access, forwards ad counts to analytics, and counts
 * the days on which a refresh ran.
 */
#include "data/records/AnalyticsRoamingData.h"

#include "core/TimeManager.h"
#include "data/SaveClock.h"
#include "services/analytics/GameAnalytics.h"

BattleStaticsData& AnalyticsRoamingData::CampaignWinStatics() {
  if (!campaignWinStatics) campaignWinStatics.emplace();
  return *campaignWinStatics;
}

BattleStaticsData& AnalyticsRoamingData::CampaignStatics() {
  if (!campaignStatics) campaignStatics.emplace();
  return *campaignStatics;
}

void AnalyticsRoamingData::SetNumberShowRewardAdComplete(int64_t value) {
  numberShowRewardAdComplete = value;
  GameAnalytics::Instance().LogUserProperty("number_show_reward_ad", numberShowRewardAdComplete);
}

void AnalyticsRoamingData::SetNumberShowInterAdComplete(int64_t value) {
  numberShowInterAdComplete = value;
  GameAnalytics::Instance().LogUserProperty("number_show_inter_ad", numberShowInterAdComplete);
}

void AnalyticsRoamingData::RefreshData() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  const int64_t now = clock->NowInSeconds();
  // Zero means not stamped yet, so later refreshes keep the first time.
  if (timeStartGameSeconds == 0) timeStartGameSeconds = now;
  if (nextTimeSessionDay < now) {
    // Adds one however many days have passed; the deadline then moves to the end of today, so
    // further refreshes today count nothing.
    ++numberDayPlay;
    nextTimeSessionDay = clock->EndTimeOfDaySeconds();
  }
}
