#pragma once
// What opening a chest draws and turns into coins. Treasure chests and pandora boxes draw three entries;
// an artifact whose set the unit already owns, or that the same chest already gave, becomes coins at a
// share of the set's price. A tournament chest draws one; an owned artifact or horse skin becomes coins.
#include <optional>
#include <string_view>
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/ListListRandomItem.h"
#include "screens/chests/ChestType.h"

class ChestConfigAsset;
class GodEquipmentAsset;
class PlayerRoammingData;

namespace ChestRules {
inline constexpr int kDraws = 3;
inline constexpr float kTreasureCoinFactor = 0.15f;
inline constexpr float kPandoraCoinFactor = 0.10f;
inline constexpr float kTournamentCoinFactor = 0.07f;
inline constexpr int kFirstHorseSkin = 78;
inline constexpr int kLastHorseSkin = 81;

// price x factor in single precision, halves to the even neighbour.
int ConvertToCoins(int price, float factor);

// The drawn entries in order, owned or repeated artifacts replaced by coins. `logTag` prefixes the
// not-supported line of a horse skin.
std::vector<BaseItem> ConvertRewards(const std::vector<BaseItem>& drawn, float factor, PlayerRoammingData& save,
                                     const GodEquipmentAsset& equipment);
// The tournament reward of one drawn entry.
BaseItem ConvertTournamentReward(const BaseItem& drawn, PlayerRoammingData& save, const GodEquipmentAsset& equipment);
bool IsHorseSkin(const BaseItem& item);

// Up to `count` draws from the table.
std::vector<BaseItem> Draw(ListListRandomItem& table, int count);
// The pandora table of this opening: the Christmas table while that event is open.
ListListRandomItem& PandoraTable(ChestConfigAsset& config);
// The table a preview and the chest zone show for a kind (never the Christmas one); none for another value.
ListListRandomItem* PreviewTable(ChestConfigAsset& config, ChestType type);

// "[TreasureChest] Reward: Artifact_12_1" style lines in test mode.
void LogRewards(std::string_view prefix, const std::vector<BaseItem>& items);
}  // namespace ChestRules
