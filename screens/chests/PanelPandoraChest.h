#pragma once
// The pandora-box menu: opens pandora boxes (three rewards each, from the Christmas table while that
// event is open), sells single boxes for coins up to the daily allowance, and the pack of 5 boxes.
#include <vector>

#include "data/BaseItem.h"
#include "engine/ui/Text.h"
#include "screens/chests/ChestMenu.h"
#include "screens/common/BasicItemUI.h"

class ChestConfigAsset;

class PanelPandoraChest : public ChestMenu<PanelPandoraChest> {
 public:
  static constexpr const char* kPackProduct = "Pack 5 Pandora Box";
  static constexpr const char* kSource = "pandora_chest";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  int Amount() const override;
  ChestType Kind() const override { return ChestType::Pandora; }
  std::vector<BaseItem> GetRandomRewards();
  void FillItems() override;
  void UpdateUI() override;
  void OnClickBuyOne();
  void OnClickBuyPack();

  engine::Handle<engine::Button> buttonOneChest;
  engine::Handle<BasicItemUI> basicItem;  // the price of one box, in its own currency
  engine::Handle<engine::Text> timeRemainUI;
  engine::Handle<engine::GameObject> buyOneGo;

 protected:
  int LidChild() const override { return 0; }
  std::string IdleOpenLabel() const override { return GameLocalize::GetText("ui/open_box"); }
  void ShowOwnWidgets(bool shown) override;

 private:
  engine::Routine CountDown();
  ChestConfigAsset* chestConfig = nullptr;
};
