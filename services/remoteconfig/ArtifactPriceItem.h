#pragma once
// Remote price and flags of one artifact set (list "price_artifact"); replaces the set's authored values.
#include <nlohmann/json.hpp>

#include "data/assets/AssetEnums.h"
#include "data/assets/AssetReader.h"

class ArtifactPriceItem {
 public:
  ArtifactPriceItem() = default;
  ArtifactPriceItem(TroopClothSets artifactType, int price, bool canSpend, bool canPurchase, bool canSummon)
      : artifactType(artifactType), price(price), canSpend(canSpend), canPurchase(canPurchase), canSummon(canSummon) {}

  TroopClothSets artifactType{};  // "00"
  int price = 0;                  // "01", coins
  bool canSpend = false;          // "02"
  bool canPurchase = false;       // "03"
  bool canSummon = false;         // "04"
};

void ReadArtifactPriceItem(AssetReader& reader, ArtifactPriceItem& item);
void to_json(nlohmann::json& j, const ArtifactPriceItem& item);
