#pragma once
// Chest balance: the treasure, Pandora, Christmas and tournament reward tables, the single Pandora box
// offer and the tournament chest pack, plus developer value points for estimating a chest's worth.
// Resource "ChestConfiguration". The tables have no remote overlay.
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "data/ItemType.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/ListListRandomItem.h"

// The value a developer gives one reward kind and id.
class PointItem {
 public:
  ::ItemType ItemType{};
  int Id = 0;
  float Point = 0.0f;
};

class ChestConfigAsset : public ConfigAsset<ChestConfigAsset> {
 public:
  // Each draws `count` rewards with replacement from its table.
  std::vector<RandomItem> GetRandomTreasureRewards(int count) { return randomTreasureChests.RandomRewards(count); }
  std::vector<RandomItem> GetRandomPandoraRewards(int count) { return randomPandoraChests.RandomRewards(count); }
  std::vector<RandomItem> GetRandomChrismasRewards(int count) { return chrismasTreasureChests.RandomRewards(count); }
  std::vector<RandomItem> GetRandomTournamentReward(int count) { return tournamentChests.RandomRewards(count); }

  ListListRandomItem& TreasureChests() { return randomTreasureChests; }
  ListListRandomItem& PandoraChests() { return randomPandoraChests; }
  ListListRandomItem& TournamentChests() { return tournamentChests; }
  const BaseItem& PandoraOnePrice() const { return pandoraOnePrice; }
  const BaseItem& PandoraOneReward() const { return pandoraOneReward; }
  int AmountTournamentChestOneBuy() const { return amountTournamentChestOneBuy; }
  int PriceTournamentChest() const { return priceTournamentChest; }

  // Developer exports: the table's JSON (digit keys), logged and returned.
  std::string LogRandomTreasureRemote() const;
  std::string LogRandomPandoraRemote() const;
  // Developer estimates: average test points of 3000 (tournament 1000) fresh draws, per 1000, logged.
  float TestPointTreasure();
  float TestPointPandora();
  float TestPointTournament();
  // The test point of one reward: an artifact's point, else point x quantity; 0 (logged) without one.
  float GetPoint(const BaseItem& reward) const;

  ListListRandomItem randomTreasureChests;
  ListListRandomItem randomPandoraChests;
  BaseItem pandoraOnePrice;
  BaseItem pandoraOneReward;
  ListListRandomItem chrismasTreasureChests;
  ListListRandomItem tournamentChests;
  int amountTournamentChestOneBuy = 0;
  int priceTournamentChest = 0;  // crystals
  std::vector<PointItem> testPoint;

 private:
  friend class ConfigAsset<ChestConfigAsset>;
  void ReadFields(AssetReader& reader);
  float TestPoint(ListListRandomItem& table, int draws);
};
