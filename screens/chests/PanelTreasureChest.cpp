/*
 * Opens treasure chests and counts the openings towards a bonus pandora box. FillItems draws and
 * converts three entries, shows them, takes the chest off, advances the bonus counter and then
 * books the rewards. That counter lives in the save's chest data, and UpdateUI turns it into the
 * number of openings still to go. Pack purchases go to the store through ChestShared.
 */
#include "screens/chests/PanelTreasureChest.h"

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"
#include "screens/common/ScreenMessage.h"

ENGINE_REGISTER_COMPONENT(PanelTreasureChest, "PanelTreasureChest");

void PanelTreasureChest::Fields(engine::FieldVisitor& v) {
  ChestMenu::Fields(v);
  v("textDescriptionPandora", textDescriptionPandora);
  v("textOpenReceivePandora", textOpenReceivePandora);
}

void PanelTreasureChest::OnCreated() {
  ChestMenu::OnCreated();
  chestConfig = ChestShared::Config();
  // The listener goes through a handle, so a click does nothing once the panel no longer resolves.
  if (engine::Button* b = buttonBuy10Chest.Get())
    b->onClick.AddListener([self = engine::Handle<PanelTreasureChest>(this)] {
      if (PanelTreasureChest* p = self.Get()) p->OnClickBuyPack();
    });
}

void PanelTreasureChest::OnActivated() {
  ChestMenu::OnActivated();
  ChestShared::SetPackButton(buttonBuy10Chest.Get(), kPackProduct);
}

// Reads as zero chests until the save data is valid.
int PanelTreasureChest::Amount() const {
  return DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().TreasureChest() : 0;
}

void PanelTreasureChest::ShowOwnWidgets(bool shown) {
  ChestMenu::ShowOwnWidgets(shown);
  Shown(textDescriptionPandora.Get(), shown);
}

void PanelTreasureChest::UpdateUI() {
  ChestMenu::UpdateUI();
  if (engine::Text* line = textOpenReceivePandora.Get()) {
    // FillItems resets the counter when it reaches the limit, so the line counts down: with a
    // limit of 10, 7 openings show 3 to go, and right after a bonus it shows 10 again.
    const int opened = DataUtility::RoammingData().ChestRoammingData().NumberOpenChestReceivePandora();
    line->SetText(GameLocalize::GetTextFormat("ui/open_chest_receive_pandora",
                                              ConfigConstants::NumberOpenChestReceivePandora - opened,
                                              ConfigConstants::NumberPandoraReceiveFromChest));
  }
}

// Must run before the rewards are added, since ownership is judged against the current save. At
// the 0.15 share an owned set priced 1000 becomes 150 coins; a missing asset gives an empty list.
std::vector<BaseItem> PanelTreasureChest::GetRandomRewards() {
  const GodEquipmentAsset* equipment = ChestShared::Equipment();
  if (!chestConfig || !equipment) return {};
  const std::vector<BaseItem> drawn = ChestRules::Draw(chestConfig->randomTreasureChests, ChestRules::kDraws);
  std::vector<BaseItem> rewards =
      ChestRules::ConvertRewards(drawn, ChestRules::kTreasureCoinFactor, DataUtility::RoammingData(), *equipment);
  ChestRules::LogRewards("[TreasureChest] Reward: ", drawn);
  ChestRules::LogRewards("[TreasureChest] Reward Calculate: ", rewards);
  return rewards;
}

void PanelTreasureChest::FillItems() {
  if (IsResultShown()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Without a chest there is nothing to open: no free draw and no negative count.
  if (save.TreasureChest() <= 0) return;
  Shown(itemsGroup.Get(), true);
  const std::vector<BaseItem> rewards = GetRandomRewards();
  ShowRewards(rewards);
  DataUtility::Source = kSource;
  save.SetTreasureChest(save.TreasureChest() - 1);
  ChestRoammingData& chests = save.ChestRoammingData();
  chests.SetNumberOpenChestReceivePandora(chests.NumberOpenChestReceivePandora() + 1);
  // With a limit of 10, the opening that raises the counter from 9 to 10 pays the bonus and starts
  // again at 0. A stored count already above the limit also pays once, and the surplus is dropped.
  if (chests.NumberOpenChestReceivePandora() >= ConfigConstants::NumberOpenChestReceivePandora) {
    chests.SetNumberOpenChestReceivePandora(0);
    const std::vector<BaseItem> bonus{
        BaseItem(0, ConfigConstants::NumberPandoraReceiveFromChest, static_cast<int>(ItemType::PandoraChest))};
    DataUtility::AddData(bonus, kSource, false);
    ScreenMessage::Rewards(bonus);
  }
  DataUtility::AddData(rewards, kSource, true);
  // Sent after the chest was taken off and the rewards were added, so listeners get the resulting
  // count.
  EventDispatcher::Instance().PostEvent(EventID::OpenTreasureChest, save.TreasureChest());
  DataUtility::RequestSaveRoamingData(true);
  UpdateUI();
}

// Only starts the purchase; no chests are added here.
void PanelTreasureChest::OnClickBuyPack() {
  ChestShared::BuyPack(kPackProduct, kSource);
  UpdateUI();
}
