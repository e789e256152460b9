/*
 * Registers the troop, castle and dead-deer pools as engine components, each under its own class
 * name.
 */
#include "battle/managers/CastlePool.h"
#include "battle/managers/DeadDeerPool.h"
#include "battle/managers/TroopPool.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TroopPool, "TroopPool");
ENGINE_REGISTER_COMPONENT(CastlePool, "CastlePool");
ENGINE_REGISTER_COMPONENT(DeadDeerPool, "DeadDeerPool");
