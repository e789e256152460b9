#pragma once
// Small steps the chest menus share: the configuration assets, the pack button of a store product.
#include <string_view>

#include "engine/ui/Button.h"

class ChestConfigAsset;
class GodEquipmentAsset;

namespace ChestShared {
ChestConfigAsset* Config();
const GodEquipmentAsset* Equipment();
// Interactable with the store's price (on its child "Price") when the store knows the product, else "UNKNOWN".
void SetPackButton(engine::Button* button, std::string_view product);
// Starts the store purchase when the store is ready; the fulfilment grants the chests.
void BuyPack(std::string_view product, std::string_view source);
}  // namespace ChestShared
