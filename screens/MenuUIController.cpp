#include "screens/MenuUIController.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MenuUIController, "MenuUIController");
