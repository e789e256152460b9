#pragma once
// Remote statistic bonus of the bot troops of one stage asset (list "campaign_bonus_stats").
#include <string>

#include "data/assets/AssetReader.h"

class CampaignBalanceStatsItem {
 public:
  std::string stageName;   // "00", the stage asset's name ("StageScenario_07_normal")
  float statsBonus = 0.0f;  // "01"
};

void ReadCampaignBalanceStatsItem(AssetReader& reader, CampaignBalanceStatsItem& item);
