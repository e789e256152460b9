/*
 * Opens tournament chests for a single reward and sells them for crystals. FillItems asks
 * GetRandomReward for one entry, already converted to coins if owned, and only then shows it,
 * takes a chest off and grants it. Horse skins go through their own unlock call, other rewards
 * through the common one. UpdateUI redraws the owned count after each opening or purchase.
 */
#include "screens/chests/PanelTournamentChest.h"

#include "abilities/ArtifactType.h"
#include "core/Log.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"
#include "screens/common/ScreenMessage.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(PanelTournamentChest, "PanelTournamentChest");

void PanelTournamentChest::Fields(engine::FieldVisitor& v) {
  ChestMenu::Fields(v);
  v("buttonBuy", buttonBuy);
  v("textAmount", textAmount);
  v("goAmount", goAmount);
}

void PanelTournamentChest::OnCreated() {
  ChestMenu::OnCreated();
  chestConfig = ChestShared::Config();
  if (engine::Button* b = buttonBuy.Get())
    b->onClick.AddListener([self = engine::Handle<PanelTournamentChest>(this)] {
      if (PanelTournamentChest* p = self.Get()) p->OnClickBuy();
    });
}

// The price is written once per activation, as it comes from the configuration asset; a button
// without that nesting, or a missing asset, leaves the label as it is.
void PanelTournamentChest::OnActivated() {
  ChestMenu::OnActivated();
  // The price label is the button's first child's first child.
  engine::Transform* row = buttonBuy && buttonBuy->transform()->childCount() > 0 ? buttonBuy->transform()->GetChild(0) : nullptr;
  engine::Transform* label = row && row->childCount() > 0 ? row->GetChild(0) : nullptr;
  if (engine::Text* price = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr; price && chestConfig)
    price->SetText(std::to_string(chestConfig->priceTournamentChest));
}

// Reads as zero chests until the save data is valid, which also hides the count in UpdateUI.
int PanelTournamentChest::Amount() const {
  return DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().TournamentChest() : 0;
}

void PanelTournamentChest::UpdateUI() {
  ChestMenu::UpdateUI();
  const int amount = Amount();
  Shown(goAmount.Get(), amount > 0);
  if (engine::Text* t = textAmount.Get()) t->SetText(amount > 0 ? std::to_string(amount) : std::string());
}

// Also nullopt when the chest or equipment asset is missing. It reads the save to judge ownership
// but leaves granting to FillItems. At the 0.07 share an owned set priced 1000 becomes 70 coins.
std::optional<BaseItem> PanelTournamentChest::GetRandomReward() {
  const GodEquipmentAsset* equipment = ChestShared::Equipment();
  if (!chestConfig || !equipment) return std::nullopt;
  const std::vector<BaseItem> drawn = ChestRules::Draw(chestConfig->tournamentChests, 1);
  if (drawn.empty()) return std::nullopt;
  BaseItem reward = ChestRules::ConvertTournamentReward(drawn.front(), DataUtility::RoammingData(), *equipment);
  ChestRules::LogRewards("[Tournament chest] Reward item: ", drawn);
  ChestRules::LogRewards("[Tournament chest] Reward Calculate: ", {reward});
  return reward;
}

void PanelTournamentChest::FillItems() {
  if (IsResultShown()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (save.TournamentChest() <= 0) return;
  // Drawn before the chest counter or the result group is touched, so a failed draw can simply
  // return.
  const std::optional<BaseItem> reward = GetRandomReward();
  if (!reward) {
    // Nothing to give: the chest stays.
    Log::Error("[Chest] The tournament chest table has nothing to draw");
    return;
  }
  Shown(itemsGroup.Get(), true);
  ShowRewards({*reward});
  DataUtility::Source = kSource;
  save.SetTournamentChest(save.TournamentChest() - 1);
  // The test is made on the converted reward: a skin the player already had is coins by now and
  // takes the other branch. For a new skin the item id is the artifact type to unlock.
  if (ChestRules::IsHorseSkin(*reward)) {
    DataUtility::TourV2UnlockHorse(static_cast<ArtifactType>(reward->id), kSource);
  } else {
    DataUtility::AddData(*reward, kSource, true);
    DataUtility::RequestSaveRoamingData(true);
  }
  UpdateUI();
}

void PanelTournamentChest::OnClickBuy() {
  if (!chestConfig) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Exactly the price is enough: with a price of 50, a player holding 50 crystals may buy and is
  // left with 0, while 49 brings the notice.
  if (save.Crystal() < chestConfig->priceTournamentChest) {
    ScreenMessage::Notice(GameLocalize::GetText("ui/NOT_ENOUGHT_CRYSTAL"), GameLocalize::GetText("ui/NOT_ENOUGHT_CRYSTAL_MSG"));
    return;
  }
  DataUtility::AddSpentData(std::vector<BaseItem>{BaseItem(0, chestConfig->priceTournamentChest, static_cast<int>(ItemType::Crystal))},
                            kSource, false);
  // One purchase may give several chests; the same list is granted and shown, so the message
  // matches what was added.
  const std::vector<BaseItem> chests{
      BaseItem(0, chestConfig->amountTournamentChestOneBuy, static_cast<int>(ItemType::TournamentChest))};
  DataUtility::AddData(chests, kSource, true);
  ScreenMessage::Rewards(chests);
  UpdateUI();
}
