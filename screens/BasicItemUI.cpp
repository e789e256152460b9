/*
 * Fills one reward row from a BaseItem, passing over an icon or label that is not assigned.
 */
#include "screens/BasicItemUI.h"

#include "core/PathObjectConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(BasicItemUI, "BasicItemUI");

void BasicItemUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("icon", icon);
  v("quantityText", quantityText);
}

void BasicItemUI::SetData(const BaseItem& item) {
  if (engine::Image* image = icon.Get()) image->SetSprite(PathObjectConstants::Icon(item));
  engine::Text* text = quantityText.Get();
  if (!text) return;
  const ItemType type = item.ItemType();
  const bool noQuantity = type == ItemType::Artifact || type == ItemType::RemoveAds || type == ItemType::SpeedUpBattle;
  text->SetText(noQuantity ? std::string() : std::to_string(item.Quantity()));
  // Set on each call, so a row refilled after a zero quantity shows its label again. The types
  // without a quantity keep an active but blank label when theirs is above 0.
  text->gameObject()->SetActive(item.Quantity() > 0);
}

void BasicItemUI::SetActive(bool value) { gameObject()->SetActive(value); }
