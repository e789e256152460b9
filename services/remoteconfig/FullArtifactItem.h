#pragma once
// One try-artifact offer: a full set lent for a battle on the stages minStage..maxStage. Authored in
// the gameplay asset and replaced by the remote list "campaign_try_artifact".
#include "data/assets/AssetEnums.h"
#include "data/assets/AssetReader.h"

class FullArtifactItem {
 public:
  int minStage = 0;                  // "00"
  int maxStage = 0;                  // "01"
  TroopClothSets troopClothType{};   // "02"
  int limitShowInSession = 0;        // "03"
};

void ReadFullArtifactItem(AssetReader& reader, FullArtifactItem& item);
