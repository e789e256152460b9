#pragma once
// The treasure-chest menu: opens treasure chests one at a time (three rewards each), tells how many
// openings are left before the bonus pandora box, and sells the pack of 10 chests.
#include <vector>

#include "data/BaseItem.h"
#include "engine/ui/Text.h"
#include "screens/chests/ChestMenu.h"

class ChestConfigAsset;

class PanelTreasureChest : public ChestMenu<PanelTreasureChest> {
 public:
  static constexpr const char* kPackProduct = "Pack of 10 Treasure Chests";
  static constexpr const char* kSource = "treasure_chest";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  int Amount() const override;
  ChestType Kind() const override { return ChestType::Treasure; }
  std::vector<BaseItem> GetRandomRewards();
  void FillItems() override;
  void UpdateUI() override;
  void OnClickBuyPack();

  engine::Handle<engine::GameObject> textDescriptionPandora;
  engine::Handle<engine::Text> textOpenReceivePandora;

 protected:
  void ShowOwnWidgets(bool shown) override;

 private:
  ChestConfigAsset* chestConfig = nullptr;
};
