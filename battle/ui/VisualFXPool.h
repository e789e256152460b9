#pragma once
// The effect pool of the battle.
#include "battle/ui/VisualFXBehaviour.h"
#include "core/ObjectPool.h"

class VisualFXPool : public ObjectPool<VisualFXBehaviour> {};
