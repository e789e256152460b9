/*
 * Renews the daily ad allowances whenever a refresh finds a stored deadline behind the local
 * clock.
 */
#include "data/records/AdUserRoammingData.h"

#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/SaveClock.h"
#include "services/remoteconfig/GameRemoteConfig.h"

void AdUserRoammingData::RefreshData() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  const int64_t now = clock->NowInSeconds();
  // A new record holds 0, so its first refresh with a running clock already resets.
  if (nextTimeResetAd < now) {
    nextTimeResetAd = clock->EndTimeOfDaySeconds();
    numberWatchAdDailyRewardRemain = 0;
    numberWatchAdUpgradeTalent = 0;
    numberWatchAdPlayRemain = ConfigConstants::LimitNumberWatchAdPlay;
  }
  // Neither reset nor refilled while the remote configuration is not ready.
  GameRemoteConfig& remote = GameRemoteConfig::Instance();
  // This deadline is separate, so a remote configuration that arrives late can still refill after
  // the reset above has run.
  if (remote.IsSyncData() && numberTimeResetWatchAdCampaignMagicBook < now) {
    numberTimeResetWatchAdCampaignMagicBook = clock->EndTimeOfDaySeconds();
    numberWatchAdCampaighMagicbook = remote.GetCampaignLimitMagicbookAds();
  }
}
