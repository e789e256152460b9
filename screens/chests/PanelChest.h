#pragma once
// The older treasure-chest panel, kept beside PanelTreasureChest and opened by no screen: the same
// counter, stage and opening sequence, with rewards from the lucky-point roll of TreasureChestConfig.
#include <string>
#include <utility>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "engine/core/Transform.h"
#include "screens/TreasureItems.h"
#include "screens/chests/ChestMenu.h"
#include "screens/chests/TreasureChestConfig.h"

class PanelChest : public ChestMenu<PanelChest> {
 public:
  static constexpr const char* kSource = "treasure_chest";
  static constexpr const char* kPackProduct = "Pack of 10 Treasure Chests";
  static constexpr float kOwnedCoinFactor = 0.25f;
  using RewardSet = std::vector<std::pair<TreasureItems, int>>;  // in roll order

  static int CurrentLuckyPoint() { return currentLuckyPoint_; }
  static void SetCurrentLuckyPoint(int v) { currentLuckyPoint_ = v; }

  void OnCreated() override;
  void OnActivated() override;

  int Amount() const override;
  ChestType Kind() const override { return ChestType::Treasure; }
  void FillItems() override;

  // Each item of the roll with its chance, an amount in its range; the lucky points grow per roll and
  // are spent when the lucky chance applied.
  RewardSet DrawRewards();
  // Grants the set, entry k on the result slot at child 2 k; owned artifacts become coins.
  void ApplyRewards(const RewardSet& rewards);
  // Unlocks the old artifact on its unit, or pays coins for an owned set; the icon name to show.
  std::string UnlockCloth(engine::Transform* textOwned, engine::Transform* textAmount, const std::string& iconName,
                          TreasureItems key, UnitType unitType, TroopClothSets troopCloth);

  TreasureChestConfig treasureConfig;

 private:
  static inline int currentLuckyPoint_ = 0;
};
