/*
 * Registers the promotion popup as an engine component under the name "PopupPromo".
 */
#include "liveops/PopupPromo.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupPromo, "PopupPromo");
