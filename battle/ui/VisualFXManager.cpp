/*
 * Spawns through the VisualFXPool on the same object, which also holds the pause state. Effects
 * and projectiles are configured in a callback handed to the pool, then passed to UnderTheFog;
 * coins need neither step. Without a pool the spawn methods return null.
 */
#include "battle/ui/VisualFXManager.h"

#include "battle/BattlefieldController.h"
#include "tournament/FogOfWar.h"

#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/VisualFXPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(VisualFXManager, "VisualFXManager");
ENGINE_REGISTER_COMPONENT(VisualFXPool, "VisualFXPool");

void VisualFXManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("mute", mute);
  v("inTournament", inTournament);
}

VisualFXPool* VisualFXManager::VFXPool() {
  // The handle is looked up again whenever it is empty, so a pool added later is still found.
  if (!pool_) pool_ = GetComponent<VisualFXPool>();
  return pool_.Get();
}

bool VisualFXManager::Pause() {
  VisualFXPool* pool = VFXPool();
  return pool && pool->IsPause();
}

void VisualFXManager::SetPause(bool value) {
  if (VisualFXPool* pool = VFXPool()) pool->SetIsPause(value);
}

void VisualFXManager::UnderTheFog(VisualFXBehaviour* fx) const {
  // Null is accepted, so spawn results can be passed on unchecked.
  if (!fx || !inTournament || BattlefieldController::isEndGame) return;
  if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterInvisibleVFX(fx);
}

VisualFXBehaviour* VisualFXManager::SpawnVisualFX(std::string_view name, engine::Transform* host,
                                                  engine::Vector3 position, engine::Quaternion rotation,
                                                  float duration) {
  if (mute) return nullptr;
  VisualFXPool* pool = VFXPool();
  if (!pool) return nullptr;
  VisualFXBehaviour* spawned = pool->Pool(name, position, rotation, {}, [&](VisualFXBehaviour* fx) {
    // Must come first: it records the effect's own loop flag, which a positive duration would
    // otherwise replace with true.
    fx->EnsureCreated();
    fx->SetTargetObject(host);
    // Passed even when 0, which clears a duration left by an earlier use of the pooled object.
    fx->SetManualDuration(duration);
  });
  UnderTheFog(spawned);
  return spawned;
}

ProjectileFXBehaviour* VisualFXManager::SpawnProjectile(std::string_view name, engine::Vector3 position,
                                                        engine::Quaternion rotation, engine::Transform* target,
                                                        ReachCallback cbOnReach) {
  VisualFXPool* pool = VFXPool();
  if (!pool) return nullptr;
  VisualFXBehaviour* item = pool->Pool(name, position, rotation, {}, [&](VisualFXBehaviour* fx) {
    fx->EnsureCreated();
    // An object of another type keeps its place in the scene, but gets no target or callback and
    // the caller receives null.
    if (auto* projectile = dynamic_cast<ProjectileFXBehaviour*>(fx)) {
      projectile->SetTargetObject(target);
      projectile->CbOnReachTarget = std::move(cbOnReach);
    }
    fx->SetManualDuration(0.0f);
  });
  UnderTheFog(item);
  return dynamic_cast<ProjectileFXBehaviour*>(item);
}

VisualFXBehaviour* VisualFXManager::SpawnCollectableCoin(engine::Vector3 position) {
  VisualFXPool* pool = VFXPool();
  if (!pool) return nullptr;
  engine::RandomStream& sim = engine::Random::Simulation();
  // Maps a draw from 0 to 1 onto -90 to 90 degrees: 0.75 gives 45. Separate statements fix the
  // order of the three draws, which the order of evaluating call arguments would not.
  float x = (sim.value() - 0.5f) * 180.0f;
  float y = (sim.value() - 0.5f) * 180.0f;
  float z = (sim.value() - 0.5f) * 180.0f;
  return pool->Pool("CollectableCoinObject_v2", position, engine::Quaternion::Euler(x, y, z));
}
