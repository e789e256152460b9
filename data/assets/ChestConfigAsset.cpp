/*
 * Fills the chest tables, prices and test points from JSON, and gives developers two ways to
 * inspect them: dumping a table as JSON, or estimating its worth by simulated draws. An estimate
 * draws from one of the tables, values each reward through GetPoint against testPoint, and sums
 * the results. The draws go through the table's own RandomRewards, the same call the reward
 * getters use.
 */
#include "data/assets/ChestConfigAsset.h"

#include <fmt/format.h>

#include "core/Log.h"
#include "data/assets/BaseItemFields.h"

namespace {

std::string LogTable(const ListListRandomItem& table) {
  const std::string text = nlohmann::json(table).dump();
  Log::Info(text);
  return text;
}

void ReadPointItem(AssetReader& reader, PointItem& item) {
  reader.Read("ItemType", item.ItemType);
  reader.Read("Id", item.Id);
  reader.Read("Point", item.Point);
}

}  // namespace

void ChestConfigAsset::ReadFields(AssetReader& reader) {
  reader.Read("randomTreasureChests", randomTreasureChests, ReadListListRandomItem);
  reader.Read("randomPandoraChests", randomPandoraChests, ReadListListRandomItem);
  reader.Read("pandoraOnePrice", pandoraOnePrice, ReadBaseItem);
  reader.Read("pandoraOneReward", pandoraOneReward, ReadBaseItem);
  reader.Read("chrismasTreasureChests", chrismasTreasureChests, ReadListListRandomItem);
  reader.Read("tournamentChests", tournamentChests, ReadListListRandomItem);
  reader.Read("amountTournamentChestOneBuy", amountTournamentChestOneBuy);
  reader.Read("priceTournamentChest", priceTournamentChest);
  reader.ReadList("testPoint", testPoint, ReadPointItem);
}

std::string ChestConfigAsset::LogRandomTreasureRemote() const { return LogTable(randomTreasureChests); }

std::string ChestConfigAsset::LogRandomPandoraRemote() const { return LogTable(randomPandoraChests); }

float ChestConfigAsset::GetPoint(const BaseItem& reward) const {
  for (const PointItem& p : testPoint) {
    // Both id and kind must match, and the first match wins. With a point of 2.5, a quantity of 4
    // scores 10, while an artifact scores 2.5 whatever its quantity.
    if (p.Id == reward.Id() && p.ItemType == reward.ItemType())
      return reward.ItemType() == ::ItemType::Artifact ? p.Point : p.Point * static_cast<float>(reward.Quantity());
  }
  Log::Error("Item null: " + ItemTypeName(reward.ItemType()));
  return 0.0f;
}

float ChestConfigAsset::TestPoint(ListListRandomItem& table, int draws) {
  table.ClearCache();
  float sum = 0.0f;
  for (const RandomItem& reward : table.RandomRewards(draws)) sum += GetPoint(reward);
  // The divisor stays 1000 whatever `draws` is: 3000 draws give the mean worth of three rewards,
  // 1000 draws the mean worth of one.
  const float result = sum / 1000.0f;
  Log::Error(fmt::format("{} X10: {}", result, result * 10.0f));
  return result;
}

float ChestConfigAsset::TestPointTreasure() { return TestPoint(randomTreasureChests, 3000); }

float ChestConfigAsset::TestPointPandora() { return TestPoint(randomPandoraChests, 3000); }

float ChestConfigAsset::TestPointTournament() { return TestPoint(tournamentChests, 1000); }
