/*
 * Switches a button's selection mark, touching the object only when its state really changes, so
 * PopupSetting can refresh every button on each update.
 */
#include "screens/settings/GraphicSettingItemUI.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GraphicSettingItemUI, "GraphicSettingItemUI");

void GraphicSettingItemUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("selectedGo", selectedGo);
}

void GraphicSettingItemUI::UpdateSelect(bool selected) {
  if (engine::GameObject* mark = selectedGo.Get())
    if (mark->activeSelf() != selected) mark->SetActive(selected);
}
