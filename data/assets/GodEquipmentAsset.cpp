/*
 * Loads the artifact sets and horse prices and answers queries on them, letting remote values
 * override a set's price and flags. The override is applied to a copy in GetItem, so code that
 * reads equipmentSets directly, as the export does, sees the authored values.
 */
#include "data/assets/GodEquipmentAsset.h"

#include <algorithm>

#include "core/Log.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {

void ReadSet(AssetReader& reader, GodEquipmentItemByType& set) {
  reader.Read("equipment", set.equipment);
  reader.Read("description", set.description);
  reader.Read("fullEquipedDescription", set.fullEquipedDescription);
  reader.Read("price", set.price);
  reader.Read("vfxEquips", set.vfxEquips);
  reader.Read("canSpend", set.canSpend);
  reader.Read("canPurchase", set.canPurchase);
  reader.Read("canSummon", set.canSummon);
  reader.ReadList("stats", set.stats, ReadStatValue);
}

}  // namespace

float GodEquipmentItemByType::GetStat(std::string_view key, bool logWarning, bool calculatePercent) const {
  return FindStat(stats, key, logWarning, calculatePercent, "[StatValue] Item null or empty: ");
}

void GodEquipmentAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("equipmentSets", equipmentSets, ReadSet);
  reader.Read("horsePrice", horsePrice);
  reader.Read("horseArtifactStatsBonus", horseArtifactStatsBonus);
}

GodEquipmentItemByType GodEquipmentAsset::GetItem(TroopClothSets set) const {
  GodEquipmentItemByType item;
  auto it = std::find_if(equipmentSets.begin(), equipmentSets.end(),
                         [set](const GodEquipmentItemByType& s) { return s.equipment == set; });
  if (it != equipmentSets.end()) item = *it;
  // Applied whether or not the set was found, so an absent set can still carry a remote price and
  // flags, with its other fields at their defaults.
  if (auto remote = GameRemoteConfig::Instance().GetArtifactPriceItem(set)) {
    item.price = remote->price;
    item.canSpend = remote->canSpend;
    item.canPurchase = remote->canPurchase;
    item.canSummon = remote->canSummon;
  }
  return item;
}

std::string GodEquipmentAsset::LogRemoteConfig() const {
  std::vector<ArtifactPriceItem> prices;
  for (const GodEquipmentItemByType& s : equipmentSets)
    prices.emplace_back(s.equipment, s.price, s.canSpend, s.canPurchase, s.canSummon);
  const std::string text = nlohmann::json(prices).dump();
  Log::Info(text);
  return text;
}

int GodEquipmentAsset::GetHorsePrice(int artifactId) const {
  // Artifact 80 reads entry 2. Ids below 78 clamp to 0, which also keeps the index non-negative
  // for the size_t cast; with four prices, id 82 gives index 4 and takes the error path.
  const int index = std::max(0, artifactId - kFirstHorseArtifact);
  if (static_cast<size_t>(index) >= horsePrice.size()) {
    Log::Error("[Data] No horse price for artifact " + std::to_string(artifactId));
    return 0;
  }
  return horsePrice[static_cast<size_t>(index)];
}
