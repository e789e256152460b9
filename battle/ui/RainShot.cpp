/*
 * Drops a projectile from 7 units above a troop and settles the damage in its landing callback.
 * The launch draws happen at once, the dodge and damage draws only on landing. Damage goes to the
 * picked troop wherever the shot comes down.
 */
#include "battle/ui/RainShot.h"

#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopHunter.h"
#include "engine/core/Random.h"

using engine::Quaternion;
using engine::Vector3;

ProjectileFXBehaviour* SpawnRainShot(std::string_view projectile, engine::Handle<Troop> pick, float minPercent,
                                     float maxPercent, float hunterAnti) {
  Troop* troop = pick.Get();
  VisualFXManager* fx = VisualFXManager::Instance();
  if (!troop || !fx) return nullptr;
  engine::RandomStream& rng = engine::Random::Simulation();
  engine::Transform* tr = troop->transform();
  // Each draw has its own statement because C++ leaves the evaluation order of operands and
  // arguments open, and the order decides who gets which number.
  const float along = rng.Range(-1.0f, 1.0f);
  const float across = rng.Range(-1.0f, 1.0f);
  const Vector3 from = troop->Position() + Vector3::up() * 7.0f + tr->forward() * along + tr->right() * across;
  const float pitch = static_cast<float>(rng.Range(85, 95));
  const float yaw = rng.Range(0.0f, 360.0f);
  return fx->SpawnProjectile(projectile, from, Quaternion::Euler(pitch, yaw, 0.0f), nullptr,
                             [pick, minPercent, maxPercent, hunterAnti](Vector3) {
                               // Looked up again, since the troop may have died or gone during the
                               // fall.
                               Troop* victim = pick.Get();
                               if (!victim || !victim->IsAlive()) return;
                               engine::RandomStream& r = engine::Random::Simulation();
                               // Only hunters use up a dodge draw.
                               if (dynamic_cast<TroopHunter*>(victim) && r.value() < hunterAnti) return;
                               victim->TakeDamage(nullptr,
                                                  r.Range(minPercent, maxPercent) * victim->BaseBattleStats().hitPoint,
                                                  0.0f, true);
                             });
}
