/*
 * Fills a quantity label and an icon image from one item, and leaves either alone when its handle
 * is not set.
 */
#include "screens/common/UISmallIcon.h"

#include <string>

#include "core/PathObjectConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(UISmallIcon, "UISmallIcon");

void UISmallIcon::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("quantityLb", quantityLb);
  v("icon", icon);
}

void UISmallIcon::SetData(const BaseItem& item) {
  if (engine::Text* text = quantityLb.Get()) {
    text->SetText(std::to_string(item.Quantity()));
    // A quantity of zero or less hides the label, while the icon still shows.
    text->gameObject()->SetActive(item.Quantity() > 0);
  }
  if (engine::Image* image = icon.Get()) image->SetSprite(PathObjectConstants::SmallIcon(item));
}

void UISmallIcon::SetActive(bool v) { gameObject()->SetActive(v); }
