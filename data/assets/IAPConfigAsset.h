#pragma once
// The store catalogue: the products whose rewards are authored here (by store product id) and the store
// products that sell one artifact each. Resource "IAPConfiguration". Lookups never fail: a missing entry
// is an empty record, which is not purchasable.
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListBaseItem.h"

class IAPItem {
 public:
  const std::string& ProductId() const { return productId; }
  const ListBaseItem& Rewards() const { return rewards; }
  int LimitNumberPurchase() const { return limitNumberPurchase; }

  std::string productId;
  std::string name;
  ListBaseItem rewards;
  int limitNumberPurchase = 0;  // 0: unlimited
};

class ArtifactIAPItem {
 public:
  const std::string& ProductId() const { return productId; }
  ::UnitType UnitType() const { return unitType; }
  void SetUnitType(::UnitType v) { unitType = v; }
  TroopClothSets TroopCloth() const { return troopCloth; }
  void SetTroopCloth(TroopClothSets v) { troopCloth = v; }
  ::ArtifactType ArtifactType() const { return artifactType; }
  void SetArtifactType(::ArtifactType v) { artifactType = v; }
  float FakeIncreasePricePercent() const { return fakeIncreasePricePercent; }
  void SetFakeIncreasePricePercent(float v) { fakeIncreasePricePercent = v; }
  bool CanPurchase() const { return !productId.empty(); }

  ::UnitType unitType = ::UnitType::None;
  TroopClothSets troopCloth = TroopClothSets::None;
  ::ArtifactType artifactType = ::ArtifactType::None;
  std::string productId;
  float fakeIncreasePricePercent = 0.0f;  // how much higher the struck-through price shows
};

class IAPConfigAsset : public ConfigAsset<IAPConfigAsset> {
 public:
  IAPItem GetItem(std::string_view productId) const;
  ArtifactIAPItem GetArtifactItem(::UnitType unitType, TroopClothSets troopCloth) const;
  ArtifactIAPItem GetArtifactItem(std::string_view productId) const;
  // Authoring: fills each artifact entry's types from its product id ("<...>.<set>.<unit>", any case);
  // an entry whose parts name no set or unit keeps its types. Answers how many were filled.
  int ParseTypeFromProductId();

  std::vector<IAPItem> items;
  std::vector<ArtifactIAPItem> artifacts;

 private:
  friend class ConfigAsset<IAPConfigAsset>;
  void ReadFields(AssetReader& reader);
};
