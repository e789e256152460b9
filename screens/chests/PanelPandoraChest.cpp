/*
 * Runs the pandora-box panel: opening owned boxes, selling single ones within a daily allowance,
 * and starting the pack purchase. FillItems turns one box into drawn and converted rewards, shows
 * them and books them into the save. UpdateUI shows either the buy button or the time until the
 * allowance returns, and CountDown repeats it every second. The allowance lives in the save's
 * chest data, which the purchase, the refresh and the display all read.
 */
#include "screens/chests/PanelPandoraChest.h"

#include "core/EventDispatcher.h"
#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"
#include "screens/common/ScreenMessage.h"

ENGINE_REGISTER_COMPONENT(PanelPandoraChest, "PanelPandoraChest");

void PanelPandoraChest::Fields(engine::FieldVisitor& v) {
  ChestMenu::Fields(v);
  v("buttonOneChest", buttonOneChest);
  v("basicItem", basicItem);
  v("timeRemainUI", timeRemainUI);
  v("buyOneGo", buyOneGo);
}

void PanelPandoraChest::OnCreated() {
  ChestMenu::OnCreated();
  chestConfig = ChestShared::Config();
  // The listeners hold a handle instead of the raw panel pointer and do nothing when it no longer
  // resolves.
  engine::Handle<PanelPandoraChest> self(this);
  if (engine::Button* b = buttonBuy10Chest.Get())
    b->onClick.AddListener([self] {
      if (PanelPandoraChest* p = self.Get()) p->OnClickBuyPack();
    });
  if (engine::Button* b = buttonOneChest.Get())
    b->onClick.AddListener([self] {
      if (PanelPandoraChest* p = self.Get()) p->OnClickBuyOne();
    });
}

void PanelPandoraChest::OnActivated() {
  // The allowance is restored when its day has passed, so a count-down that ends gives what it promised.
  if (DataUtility::IsValidRoamingData()) DataUtility::RoammingData().ChestRoammingData().RefreshData();
  ChestMenu::OnActivated();
  ChestShared::SetPackButton(buttonBuy10Chest.Get(), kPackProduct);
  StartCoroutine(CountDown());
}

// Reads as zero boxes until the save data is valid.
int PanelPandoraChest::Amount() const {
  return DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().PandoraChest() : 0;
}

void PanelPandoraChest::ShowOwnWidgets(bool shown) {
  ChestMenu::ShowOwnWidgets(shown);
  Shown(buyOneGo.Get(), shown);
}

void PanelPandoraChest::UpdateUI() {
  ChestMenu::UpdateUI();
  const ChestRoammingData& chests = DataUtility::RoammingData().ChestRoammingData();
  if (BasicItemUI* price = basicItem.Get(); price && chestConfig) price->SetData(chestConfig->pandoraOnePrice);
  // The button and the timer exclude each other: one allowed purchase left shows the button, none
  // shows the remaining time.
  const bool canBuy = chests.NumberBuyPandoraRemain() > 0;
  Shown(buttonOneChest.Get(), canBuy);
  Shown(timeRemainUI.Get(), !canBuy);
  if (engine::Text* t = timeRemainUI.Get(); t && !canBuy)
    t->SetText(GameLocalize::GetTextFormat("ui/refresh_after_format",
                                           TimeManager::FormatSecondsToHHMMSS(chests.TimeRemainResetBuyPandora())));
}

// Waits before its first pass, so it refreshes from one second after activation on, and in real
// time, whatever the game's time scale.
engine::Routine PanelPandoraChest::CountDown() {
  while (true) {
    co_await engine::WaitRealtime(1.0);
    ChestRoammingData& chests = DataUtility::RoammingData().ChestRoammingData();
    // Refreshes only when the allowance is used up and its time has run out, and before UpdateUI,
    // so the buy button returns in the same pass in which the timer ends.
    if (chests.NumberBuyPandoraRemain() <= 0 && chests.TimeRemainResetBuyPandora() <= 0) chests.RefreshData();
    UpdateUI();
  }
}

// Gives an empty list when either asset is missing. Ownership is judged against the save as it
// stands, so this must run before the rewards are added; otherwise a new artifact would count as
// owned. At the 0.10 share an owned set priced 1000 becomes 100 coins.
std::vector<BaseItem> PanelPandoraChest::GetRandomRewards() {
  const GodEquipmentAsset* equipment = ChestShared::Equipment();
  if (!chestConfig || !equipment) return {};
  const std::vector<BaseItem> drawn = ChestRules::Draw(ChestRules::PandoraTable(*chestConfig), ChestRules::kDraws);
  std::vector<BaseItem> rewards =
      ChestRules::ConvertRewards(drawn, ChestRules::kPandoraCoinFactor, DataUtility::RoammingData(), *equipment);
  ChestRules::LogRewards("[TreasureChest] Reward: ", drawn);
  ChestRules::LogRewards("[TreasureChest] Reward Calculate: ", rewards);
  return rewards;
}

void PanelPandoraChest::FillItems() {
  // While a result is on screen a further call must not spend another box.
  if (IsResultShown()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (save.PandoraChest() <= 0) return;
  Shown(itemsGroup.Get(), true);
  const std::vector<BaseItem> rewards = GetRandomRewards();
  ShowRewards(rewards);
  DataUtility::Source = kSource;
  save.SetPandoraChest(save.PandoraChest() - 1);
  DataUtility::AddData(rewards, kSource, true);
  // The count is read again here, so the event carries the number after the opened box was taken
  // off and the rewards were added.
  EventDispatcher::Instance().PostEvent(EventID::OpenPandoraChest, save.PandoraChest());
  DataUtility::RequestSaveRoamingData(true);
  UpdateUI();
}

void PanelPandoraChest::OnClickBuyOne() {
  if (!chestConfig) return;
  ChestRoammingData& chests = DataUtility::RoammingData().ChestRoammingData();
  // A hidden button is not the only guard: nothing is sold past the day's allowance.
  if (chests.NumberBuyPandoraRemain() <= 0) return;
  const BaseItem& price = chestConfig->pandoraOnePrice;
  // The price is checked in its own currency before anything changes, so a refused purchase costs
  // neither money nor allowance.
  if (!DataUtility::CanSpentData(price)) {
    // The shipped price is in crystals, which the shop does not sell: tell where they come from.
    if (price.ItemType() == ItemType::Crystal)
      ScreenMessage::Notice(GameLocalize::GetText("ui/NOT_ENOUGHT_CRYSTAL"), GameLocalize::GetText("ui/NOT_ENOUGHT_CRYSTAL_MSG"));
    else
      ScreenMessage::NotEnoughCoins();
    return;
  }
  DataUtility::AddSpentData(chestConfig->pandoraOnePrice, kSource, false);
  DataUtility::AddData(chestConfig->pandoraOneReward, kSource, true);
  // Buying with one purchase left brings this to 0, and the UpdateUI below then swaps the button
  // for the timer.
  chests.SetNumberBuyPandoraRemain(chests.NumberBuyPandoraRemain() - 1);
  ScreenMessage::Rewards({chestConfig->pandoraOneReward.ConvertBaseItem()});
  UpdateUI();
}

// Grants no boxes itself; the refresh shows the counter as it is right after the purchase was
// started.
void PanelPandoraChest::OnClickBuyPack() {
  ChestShared::BuyPack(kPackProduct, kSource);
  UpdateUI();
}
