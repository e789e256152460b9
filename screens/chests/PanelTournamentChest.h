#pragma once
// The tournament-chest menu: opens tournament chests (one reward each; a new horse skin goes onto the
// horse) and buys them with crystals.
#include <optional>

#include "data/BaseItem.h"
#include "engine/ui/Text.h"
#include "screens/chests/ChestMenu.h"

class ChestConfigAsset;

class PanelTournamentChest : public ChestMenu<PanelTournamentChest> {
 public:
  static constexpr const char* kSource = "tournament_chest";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  int Amount() const override;
  ChestType Kind() const override { return ChestType::Tournament; }
  // Nullopt when the table has nothing to draw.
  std::optional<BaseItem> GetRandomReward();
  void FillItems() override;
  void UpdateUI() override;
  void OnClickBuy();

  engine::Handle<engine::Button> buttonBuy;
  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::GameObject> goAmount;

 protected:
  std::string IdleOpenLabel() const override { return GameLocalize::GetText("ui/open_box"); }
  void ShowOwnWidgets(bool) override {}

 private:
  ChestConfigAsset* chestConfig = nullptr;
};
