/*
 * Opens a treasure chest by rolling each configured item on its own, so one opening may give
 * nothing or several things. FillItems drives it: it checks the counter, draws a set, and
 * ApplyRewards grants each entry to the save while writing its result slot. The lucky points that
 * raise the chance are static, so they are shared by every instance and outlive the panel.
 */
#include "screens/chests/PanelChest.h"

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/ConvertData.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"

ENGINE_REGISTER_COMPONENT(PanelChest, "PanelChest");

namespace {
// The old artifacts cycle through the six units: value 1 is the Hunter, 8 gives (8 - 1) % 6 = 1,
// the SwordMan, and 30 the Cyclops. The value must be at least 1, since 0 would index before the
// array; ApplyRewards passes only 1 to 30.
UnitType UnitOfOldArtifact(TreasureItems item) {
  static constexpr UnitType kUnits[] = {UnitType::Hunter, UnitType::SwordMan, UnitType::Bowman,
                                        UnitType::Hoplite, UnitType::Priest, UnitType::Cyclops};
  return kUnits[(static_cast<int>(item) - 1) % 6];
}

void SetText(engine::Transform* t, const std::string& value) {
  if (engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}
}  // namespace

void PanelChest::OnCreated() {
  ChestMenu::OnCreated();
  if (engine::Button* b = buttonBuy10Chest.Get())
    b->onClick.AddListener([] { ChestShared::BuyPack(kPackProduct, kSource); });
}

void PanelChest::OnActivated() {
  ChestMenu::OnActivated();
  ChestShared::SetPackButton(buttonBuy10Chest.Get(), kPackProduct);
  InvokeRepeating("IEUpdateUI", [this] { UpdateUI(); }, 0.0, 0.1);
}

// Reads as zero chests until the save data is valid.
int PanelChest::Amount() const {
  return DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().TreasureChest() : 0;
}

PanelChest::RewardSet PanelChest::DrawRewards() {
  RewardSet set;
  // A threshold of zero or less turns the lucky roll off. With a threshold of 100 and 10 points
  // per roll, ten rolls fill the points and the eleventh uses luckyChance.
  const bool lucky = currentLuckyPoint_ >= treasureConfig.luckyThreshold && treasureConfig.luckyThreshold > 0;
  const int chance = lucky ? treasureConfig.luckyChance : treasureConfig.baseChance;
  engine::RandomStream& random = engine::Random::Rewards();
  for (const TreasureItemConfig& item : treasureConfig.items) {
    // One chance serves all items of the roll: at 25, random values below 0.25 win.
    if (chance <= 0 || random.value() * 100.0f >= static_cast<float>(chance)) continue;
    const int low = std::min(item.minAmount, item.maxAmount), high = std::max(item.minAmount, item.maxAmount);
    // Swapped limits in the configuration are put in order, and high + 1 lets the larger amount
    // itself come up.
    set.emplace_back(item.itemType, random.Range(low, high + 1));
  }
  currentLuckyPoint_ = lucky ? 0 : currentLuckyPoint_ + treasureConfig.luckyPointAdd;
  return set;
}

std::string PanelChest::UnlockCloth(engine::Transform* textOwned, engine::Transform* textAmount,
                                    const std::string& iconName, TreasureItems key, UnitType unitType,
                                    TroopClothSets troopCloth) {
  if (textOwned) textOwned->gameObject()->SetActive(false);
  PlayerRoammingData& save = DataUtility::RoammingData();
  UnitRoammingData* unit = save.GetUnitData(unitType);
  // A unit missing from the save takes the coin path too, as if the set were owned.
  if (unit && !unit->IsUnclockedCloth(troopCloth)) {
    unit->GotCloth(troopCloth, kSource, false);
    return iconName;
  }
  const GodEquipmentAsset* equipment = ChestShared::Equipment();
  // At the 0.25 share a price of 50 gives 12.5, which rounds to the even 12; without the equipment
  // asset the payout is 0.
  const int coins = equipment ? ChestRules::ConvertToCoins(equipment->GetItem(troopCloth).price, kOwnedCoinFactor) : 0;
  DataUtility::AddData(0, coins, ItemType::Coin, kSource, true);
  SetText(textAmount, std::to_string(coins));
  Log::Info("[Chest] Is Owner, conver coin: " + TreasureItemsName(key) + " quantity: " + std::to_string(coins));
  return PathObjectConstants::NameIcon(ItemType::Coin);
}

void PanelChest::ApplyRewards(const RewardSet& rewards) {
  engine::Transform* group = itemsGroup ? itemsGroup->transform() : nullptr;
  PlayerRoammingData& save = DataUtility::RoammingData();
  for (size_t k = 0; k < rewards.size(); ++k) {
    const auto [key, amount] = rewards[k];
    const int slotIndex = static_cast<int>(2 * k);
    // Entry 0 uses child 0, entry 1 child 2, entry 2 child 4. An entry past the last child is
    // still granted, just not shown.
    engine::Transform* slot = group && slotIndex < group->childCount() ? group->GetChild(slotIndex) : nullptr;
    engine::Transform* owned = slot ? slot->Find("TextOwned") : nullptr;
    engine::Transform* amountText = slot ? slot->Find("Text-Amount") : nullptr;
    if (owned) owned->gameObject()->SetActive(false);
    // Written before the grant because UnlockCloth replaces this text with the coin amount for an
    // owned set. A single item shows no number.
    SetText(amountText, amount >= 2 ? std::to_string(amount) : std::string());
    const int value = static_cast<int>(key);
    if (key == TreasureItems::Coins) {
      DataUtility::AddData(0, amount, ItemType::Coin, kSource, false);
    } else if (value >= 1 && value <= 30) {
      UnlockCloth(owned, amountText, TreasureItemsName(key), key, UnitOfOldArtifact(key),
                  ConvertData::GetTroopsClothSetsTreasure(key));
    } else if (value >= 31 && value <= 39) {
      save.AddMagicBook(ConvertData::GetMagicBookType(key), amount);
    } else {
      Log::Error("[Chest] Not implement: " + TreasureItemsName(key));
    }
  }
}

void PanelChest::FillItems() {
  if (IsResultShown()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (save.TreasureChest() <= 0) return;
  Shown(itemsGroup.Get(), true);
  ApplyRewards(DrawRewards());
  DataUtility::Source = kSource;
  // Lowered before the event, which carries the count that is left.
  save.SetTreasureChest(save.TreasureChest() - 1);
  EventDispatcher::Instance().PostEvent(EventID::OpenTreasureChest, save.TreasureChest());
  DataUtility::RequestSaveRoamingData(true);
}
