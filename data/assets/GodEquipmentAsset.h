#pragma once
// Artifact (costume) sets: one definition per set with its price, flags and statistics, and the horse
// costume prices and castle bonuses. Resource "GodEquipmentData". A set's price and flags follow the
// remote configuration once it is ready.
#include <string>
#include <string_view>
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/StatValue.h"

class GodEquipmentItemByType {
 public:
  float GetStat(std::string_view key, bool logWarning = true, bool calculatePercent = true) const;

  TroopClothSets equipment{};
  std::string description;             // localisation term of the set
  std::string fullEquipedDescription;  // localisation term of the full-set bonus
  int price = 0;                       // coins
  std::string vfxEquips;               // effect template shown on equipped units
  bool canSpend = false;               // may be unlocked with coins while the price is above 0
  bool canPurchase = false;            // may be sold in the store
  bool canSummon = false;
  std::vector<StatValue> stats;
};

class GodEquipmentAsset : public ConfigAsset<GodEquipmentAsset> {
 public:
  static constexpr int kFirstHorseArtifact = 78;  // HorseNone; the horse costumes run 78..81

  // A copy of the set's definition (an empty one when the set is missing) with the remote price and
  // flags applied when there are some. The asset is not changed.
  GodEquipmentItemByType GetItem(TroopClothSets set) const;
  // Developer export: every set's price and flags as the remote list's JSON, logged and returned.
  std::string LogRemoteConfig() const;

  const std::vector<int>& HorsePrice() const { return horsePrice; }
  const std::vector<float>& HorseArtifactStatsBonus() const { return horseArtifactStatsBonus; }
  // The coin price of a horse costume by its artifact id; a lower id uses the first entry. 0 (logged)
  // beyond the list.
  int GetHorsePrice(int artifactId) const;

  std::vector<GodEquipmentItemByType> equipmentSets;
  std::vector<int> horsePrice;                // by artifact id - 78
  std::vector<float> horseArtifactStatsBonus;  // castle bonus factor: plain, iron, silver, bronze

 private:
  friend class ConfigAsset<GodEquipmentAsset>;
  void ReadFields(AssetReader& reader);
};
