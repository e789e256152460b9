#pragma once
// Fixed castles and the mobile horse castle.
#include "battle/managers/Castle.h"
#include "core/ObjectPool.h"

class CastlePool : public ObjectPool<Castle> {
 public:
  CastlePool() : ObjectPool(true) {}
};
