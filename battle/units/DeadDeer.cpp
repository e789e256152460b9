/*
 * Takes the full damage off the hit points and, once they run out, sinks the body over several
 * frames before deactivating it.
 */
#include "battle/units/DeadDeer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(DeadDeer, "DeadDeer");

void DeadDeer::TakeDamage(Unit* sender, float damage, float, bool) {
  // The callbacks below may destroy this object, so the handle is tested before members are used
  // again.
  engine::Handle<DeadDeer> self(this);
  runtimeBattleStats.hitPoint -= damage;
  CbOnTakeDamage.Invoke(sender, damage);
  if (!self) return;
  if (runtimeBattleStats.hitPoint <= 0.0f && RaiseHitPointZero() && self) BackToTheDust();
}

void DeadDeer::BackToTheDust() {
  // A coroutine needs an active object to run on.
  if (gameObject()->activeInHierarchy()) StartCoroutine(Sink());
}

engine::Routine DeadDeer::Sink() {
  engine::Transform* t = transform();
  // One collider diameter down: radius 0.5 sinks 1.0 at 0.15 per second and ends within 0.1 of the
  // goal, after about 6 s.
  const engine::Vector3 rest = t->position() + engine::Vector3::down() * (2.0f * ColliderRadius());
  while (engine::Vector3::Distance(t->position(), rest) > 0.1f) {
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), rest, 0.15f * static_cast<float>(engine::Time::deltaTime())));
    co_await engine::NextFrame{};
  }
  SetActive(false);
}
