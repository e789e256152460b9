/*
 * Opens the tournament-chest menu on click; the listener is added in Start, which runs once, so
 * enabling it again doesn't bind twice.
 */
#include "screens/chests/ButtonTournamentBox.h"

#include "engine/core/ComponentRegistry.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(ButtonTournamentBox, "ButtonTournamentBox");

void ButtonTournamentBox::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("button", button);
}

void ButtonTournamentBox::Start() {
  if (engine::Button* b = button.Get())
    b->onClick.AddListener([] { MenuUIController::OpenScreen(MenuType::Menu, ::PanelType::PanelTournamentChest); });
}
