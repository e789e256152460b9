/*
 * Names ObjectPool specialised for HUDHealthBarBehaviour and adds nothing to it.
 */
#pragma once
// Pooled health bars.
#include "battle/ui/HUDHealthBarBehaviour.h"
#include "core/ObjectPool.h"

class HUDHealthBarPool : public ObjectPool<HUDHealthBarBehaviour> {};
