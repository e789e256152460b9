#include "battle/managers/Castle.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Castle, "Castle");
