#include "screens/PanelModeSelection.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PanelModeSelection, "PanelModeSelection");
