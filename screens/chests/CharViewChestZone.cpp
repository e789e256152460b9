/*
 * Shows a button for each chest that can drop a given set for a given unit, and hides itself when
 * there is none. Refresh tests every chest's preview table and binds the caller's click handler,
 * for which OpenChestMenu can serve.
 */
#include "screens/chests/CharViewChestZone.h"

#include "core/Log.h"
#include "data/ConvertData.h"
#include "data/ItemType.h"
#include "data/assets/ChestConfigAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/chests/ChestRules.h"
#include "screens/chests/ChestShared.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(CharViewChestZone, "CharViewChestZone");

void CharViewChestZone::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("chestButtons", chestButtons);
}

// The artifact must match both unit and set, as each id stands for one such pair. Entries with a
// point below 1 are skipped.
bool CharViewChestZone::IsArtfactAvaiableInThisChest(TroopClothSets troopClothSet, UnitType unitType,
                                                     const ListListRandomItem& table) {
  for (const ListRandomItem& group : table.items)
    for (const RandomItem& entry : group.items) {
      if (entry.ItemType() != ItemType::Artifact || entry.point < 1) continue;
      const auto artifact = static_cast<ArtifactType>(entry.id);
      if (ConvertData::GetUnitTypeArtifact(artifact) == unitType &&
          ConvertData::GetTroopsClothSetsArtifact(artifact) == troopClothSet)
        return true;
    }
  return false;
}

void CharViewChestZone::Refresh(TroopClothSets troopClothSet, UnitType unitType, std::function<void(ChestType)> onChestClick) {
  // Kept after the first successful load; while it is null, each refresh tries again and no chest
  // is shown.
  if (!chestConfig) chestConfig = ChestShared::Config();
  bool any = false;
  for (size_t i = 0; i < chestButtons.size(); ++i) {
    engine::Button* button = chestButtons[i].Get();
    if (!button) continue;
    // A button's position in the list is its ChestType value, so reordering the list changes which
    // chest each one opens. Extra buttons are hidden.
    if (i > static_cast<size_t>(ChestType::Tournament)) {
      Log::Error("[Chest] Not implement: chest button " + std::to_string(i));
      button->gameObject()->SetActive(false);
      continue;
    }
    const auto kind = static_cast<ChestType>(i);
    const ListListRandomItem* table = chestConfig ? ChestRules::PreviewTable(*chestConfig, kind) : nullptr;
    const bool shown = table && IsArtfactAvaiableInThisChest(troopClothSet, unitType, *table);
    button->gameObject()->SetActive(shown);
    any = any || shown;
    // Refresh runs repeatedly, so old handlers must go or one click would fire several.
    button->onClick.RemoveAllListeners();
    if (onChestClick) button->onClick.AddListener([onChestClick, kind] { onChestClick(kind); });
  }
  // A hidden zone comes back when a later call finds a matching chest.
  if (gameObject()->activeSelf() != any) gameObject()->SetActive(any);
}

void CharViewChestZone::RefreshForHorseView(ArtifactType artifactType, std::function<void(ChestType)> onChestClick) {
  Refresh(ConvertData::GetTroopsClothSetsArtifact(artifactType), ConvertData::GetUnitTypeArtifact(artifactType),
          std::move(onChestClick));
}

void CharViewChestZone::OpenChestMenu(ChestType kind) {
  switch (kind) {
    case ChestType::Treasure: MenuUIController::OpenScreen(MenuType::Menu, PanelType::TreasureChest); return;
    case ChestType::Pandora: MenuUIController::OpenScreen(MenuType::Menu, PanelType::PandoraChest); return;
    case ChestType::Tournament: MenuUIController::OpenScreen(MenuType::Menu, PanelType::PanelTournamentChest); return;
  }
  // Reached only by a value outside the three cases, since each of them returns.
  Log::Error("[Chest] Not implement: chest kind " + std::to_string(static_cast<int>(kind)));
}
