/*
 * Connects the button to the chest hub once in Start, and switches the badge object off on each
 * enable.
 */
#include "screens/chests/UIHomeChestButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(UIHomeChestButton, "UIHomeChestButton");

void UIHomeChestButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("button", button);
  v("badgeUI", badgeUI);
}

void UIHomeChestButton::Start() {
  // The lambda captures nothing, so it does not depend on this component's lifetime.
  if (engine::Button* b = button.Get())
    b->onClick.AddListener([] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::PopupChestMain); });
}

void UIHomeChestButton::OnEnable() {
  if (BadgeUI* badge = badgeUI.Get()) badge->gameObject()->SetActive(false);
}
