#pragma once
// Every troop and god of the battle.
#include "battle/units/Troop.h"
#include "core/ObjectPool.h"

class TroopPool : public ObjectPool<Troop> {
 public:
  TroopPool() : ObjectPool(true) {}
};
