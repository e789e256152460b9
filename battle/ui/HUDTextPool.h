#pragma once
// Pooled floating texts.
#include "battle/ui/HUDTextBehaviour.h"
#include "core/ObjectPool.h"

class HUDTextPool : public ObjectPool<HUDTextBehaviour> {};
