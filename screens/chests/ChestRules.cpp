/*
 * Draws entries from chest tables and turns artifacts the player already has into coins. Draw
 * gives the raw items; ConvertRewards then handles a batch, while ConvertTournamentReward takes a
 * single item and adds the horse-skin case. Both take the price from the equipment asset and round
 * it in ConvertToCoins. The table pickers hand out the config's own tables, not copies, so the
 * config must outlive their use.
 */
#include "screens/chests/ChestRules.h"

#include <cmath>

#include "abilities/ArtifactType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "data/ConvertData.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "data/DataUtility.h"
#include "liveops/EventService.h"
#include "liveops/EventType.h"

namespace ChestRules {

int ConvertToCoins(int price, float factor) {
  const float amount = static_cast<float>(price) * factor;
  // Under the default rounding mode halves go to the even neighbour: 25 at factor 0.5 is 12.5 and
  // gives 12, while 35 gives 17.5 and then 18.
  return static_cast<int>(std::nearbyint(amount));
}

bool IsHorseSkin(const BaseItem& item) {
  return item.ItemType() == ItemType::Artifact && item.id >= kFirstHorseSkin && item.id <= kLastHorseSkin;
}

namespace {
bool UnitOwnsSet(PlayerRoammingData& save, int artifactId) {
  const auto artifact = static_cast<ArtifactType>(artifactId);
  const TroopClothSets set = ConvertData::GetTroopsClothSetsArtifact(artifact);
  // An artifact that maps to no set counts as owned, so the callers turn it into coins.
  if (set == TroopClothSets::None) return true;
  UnitRoammingData* unit = save.GetUnitData(ConvertData::GetUnitTypeArtifact(artifact));
  // A unit missing from the save counts as not owning the set, so the artifact is kept.
  return unit && unit->IsUnclockedCloth(set);
}

BaseItem Coins(int amount) { return BaseItem(0, amount, static_cast<int>(ItemType::Coin)); }
}  // namespace

std::vector<BaseItem> ConvertRewards(const std::vector<BaseItem>& drawn, float factor, PlayerRoammingData& save,
                                     const GodEquipmentAsset& equipment) {
  std::vector<BaseItem> result;
  for (const BaseItem& entry : drawn) {
    if (entry.ItemType() != ItemType::Artifact) {
      result.push_back(entry);
      continue;
    }
    const auto artifact = static_cast<ArtifactType>(entry.id);
    // This only logs; the entry still goes through the ownership check below.
    if (ConvertData::GetUnitTypeArtifact(artifact) == UnitType::TavrinHorse)
      Log::Error("[Chest] Horse skins are not supported in this chest: " + std::to_string(entry.id));
    bool repeated = false;
    // Compares with the results so far, not with the draw: of two copies of an unowned artifact
    // the first is kept and the second becomes coins. The type is compared too, because ids of
    // different kinds can coincide.
    for (const BaseItem& r : result) repeated = repeated || (r.id == entry.id && r.type == entry.type);
    if (repeated || UnitOwnsSet(save, entry.id)) {
      const int price = equipment.GetItem(ConvertData::GetTroopsClothSetsArtifact(artifact)).price;
      result.push_back(Coins(ConvertToCoins(price, factor)));
    } else {
      result.push_back(entry);
    }
  }
  return result;
}

BaseItem ConvertTournamentReward(const BaseItem& drawn, PlayerRoammingData& save, const GodEquipmentAsset& equipment) {
  if (drawn.ItemType() != ItemType::Artifact) return drawn;
  // Horse skins are settled before the set check because their ownership and price come from
  // different lookups, by artifact id and not by cloth set.
  if (IsHorseSkin(drawn)) {
    if (DataUtility::TourV2CheckOwnedHorse(static_cast<ArtifactType>(drawn.id)))
      return Coins(ConvertToCoins(equipment.GetHorsePrice(drawn.id), kTournamentCoinFactor));
    return drawn;
  }
  if (UnitOwnsSet(save, drawn.id)) {
    const int price = equipment.GetItem(ConvertData::GetTroopsClothSetsArtifact(static_cast<ArtifactType>(drawn.id))).price;
    return Coins(ConvertToCoins(price, kTournamentCoinFactor));
  }
  return drawn;
}

std::vector<BaseItem> Draw(ListListRandomItem& table, int count) {
  std::vector<BaseItem> out;
  for (int i = 0; i < count; ++i)
    if (std::optional<RandomItem> entry = table.RandomReward()) out.push_back(entry->ConvertBaseItem());
  return out;
}

ListListRandomItem& PandoraTable(ChestConfigAsset& config) {
  const EventService* events = EventService::Current();
  // Without an event service the regular pandora table is used.
  return events && events->IsOpenEvent(EventType::Chrismas) ? config.chrismasTreasureChests : config.randomPandoraChests;
}

ListListRandomItem* PreviewTable(ChestConfigAsset& config, ChestType type) {
  switch (type) {
    case ChestType::Treasure: return &config.randomTreasureChests;
    case ChestType::Pandora: return &config.randomPandoraChests;
    case ChestType::Tournament: return &config.tournamentChests;
  }
  // Reached only by a value outside the three kinds, such as one cast from a bad number; callers
  // must handle the null.
  Log::Error("[Chest] Not implement: chest type " + std::to_string(static_cast<int>(type)));
  return nullptr;
}

void LogRewards(std::string_view prefix, const std::vector<BaseItem>& items) {
  const GameSetup* setup = GameSetup::Instance();
  // Outside a test setup, or before one exists, nothing is logged.
  if (!setup || !setup->IsTest()) return;
  for (const BaseItem& item : items)
    Log::Info(std::string(prefix) + ItemTypeName(item.ItemType()) + "_" + std::to_string(item.id) + "_" +
              std::to_string(item.quantity));
}

}  // namespace ChestRules
