/*
 * Loads the chest and equipment assets by path for the chest panels, and shows and starts the
 * purchase of a store pack. The panels test the returned pointers for null before they use them.
 */
#include "screens/chests/ChestShared.h"

#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/assets/ChestConfigAsset.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/GameIAP.h"

namespace ChestShared {

ChestConfigAsset* Config() {
  return BaseData::Instance().GetDataFromResources<ChestConfigAsset>(PathObjectConstants::GetChestConfiguration(), true);
}

const GodEquipmentAsset* Equipment() {
  return BaseData::Instance().GetDataFromResources<GodEquipmentAsset>(PathObjectConstants::GetGodEquipmentData(), true);
}

// Does nothing without a button; a missing child or text still leaves the interactable state set.
void SetPackButton(engine::Button* button, std::string_view product) {
  if (!button) return;
  GameIAP& store = GameIAP::Instance();
  const bool known = store.IsInitialized(product);
  button->SetInteractable(known);
  engine::Transform* price = button->transform()->Find("Price");
  engine::Text* label = price ? price->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (label) label->SetText(known ? store.GetLocalizePriceString(product) : "UNKNOWN");
}

// A click before the store is ready is dropped without a message.
void BuyPack(std::string_view product, std::string_view source) {
  GameIAP& store = GameIAP::Instance();
  if (!store.IsInitialized()) return;
  store.Purchase(product, source, true, nullptr);
}

}  // namespace ChestShared
