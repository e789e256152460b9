#pragma once
// Remote campaign balance (record "campaign_stage_balance").
#include "data/assets/AssetReader.h"

class CampaignItem {
 public:
  float allySpellChange = 0.0f;  // "00", chance that allied troops cast their spells by themselves
};

void ReadCampaignItem(AssetReader& reader, CampaignItem& item);
