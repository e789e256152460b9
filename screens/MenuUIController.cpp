#include "screens/MenuUIController.h"

#include <any>

#include "core/GameAudioManager.h"
#include "core/screens/MenuSceneManager.h"
#include "core/screens/PanelType.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MenuUIController, "MenuUIController");

void MenuUIController::Start() {
  // No intro cinematic exists yet, so the menu music starts at once.
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayBgMusic("BgMusic_Menu");
  if (!OpenOlympusOnAwake) return;
  OpenOlympusOnAwake = false;
  if (MenuSceneManager* menus = MenuSceneManager::Instance()) menus->ShowPanel(PanelType::Olympus, std::any());
}
