#pragma once
// The piggy-bank levels in order. Resource "PiggyAdsData".
#include <string>
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"

class PiggyAdsLevelData {
 public:
  int MaxCoin() const { return m_maxCoin; }
  const std::string& IapProductId() const { return m_iapProductId; }
  UIEffectType EffectType() const { return m_effectType; }

  int m_maxCoin = 0;            // coins the bank holds at this level
  std::string m_iapProductId;   // store product that breaks the bank open
  UIEffectType m_effectType{};  // the bank's look
};

class PiggyAdsAsset : public ConfigAsset<PiggyAdsAsset> {
 public:
  const std::vector<PiggyAdsLevelData>& ListPiggyAdsLevelData() const { return m_listPiggyAdsData; }

  std::vector<PiggyAdsLevelData> m_listPiggyAdsData;

 private:
  friend class ConfigAsset<PiggyAdsAsset>;
  void ReadFields(AssetReader& reader);
};
