#pragma once
// Meat sources for hunters.
#include "battle/units/DeadDeer.h"
#include "core/ObjectPool.h"

class DeadDeerPool : public ObjectPool<DeadDeer> {
 public:
  DeadDeerPool() : ObjectPool(true) {}
};
