/*
 * Keeps its own copy of the reward it is given and shows that reward's icon and quantity.
 */
#include "screens/map/UIMapRewardItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(UIMapRewardItem, "UIMapRewardItem");

void UIMapRewardItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("icon", icon);
  v("textQuantity", textQuantity);
}

void UIMapRewardItem::SetData(const BaseItem& item) {
  data = item;
  if (UISmallIcon* view = icon.Get()) view->SetData(item);
  if (engine::Text* t = textQuantity.Get()) {
    t->SetText(std::to_string(item.quantity));
    // Set both ways on each call, so a cell filled again with a larger quantity gets its number
    // back.
    t->gameObject()->SetActive(item.quantity > 1);
  }
}
