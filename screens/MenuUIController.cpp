#include "screens/MenuUIController.h"

#include <any>

#include "core/screens/MenuSceneManager.h"
#include "core/screens/PanelType.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MenuUIController, "MenuUIController");

void MenuUIController::Start() {
  if (!OpenOlympusOnAwake) return;
  OpenOlympusOnAwake = false;
  if (MenuSceneManager* menus = MenuSceneManager::Instance()) menus->ShowPanel(PanelType::Olympus, std::any());
}
