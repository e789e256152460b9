/*
 * Small stateless steps from which the abilities build their casts: finding a target, hitting,
 * knocking down, stunning, spawning effects and searching a sphere. The hit and status helpers
 * ignore a null victim, so a failed cast or lookup can be passed straight in. The search returns
 * handles rather than pointers, because a caller striking one troop after another has to look each
 * one up again.
 */
#include "abilities/kinds/AbilityKit.h"

#include <algorithm>

#include "abilities/kinds/Ability.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "core/GameAudioManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace abilitykit {

Troop* Target(const Ability& a) {
  Troop* owner = a.Owner();
  if (!owner) return nullptr;
  // A castle or other non-troop unit becomes null here; no farther troop is tried in its place.
  return dynamic_cast<Troop*>(owner->NearestEnemyInAtkRange());
}

void NormalHit(Troop* owner, Unit* victim, float critical) {
  // The -1 asks for the owner's own attack damage, so a computed damage must never reach
  // TakeDamage below 0.
  if (victim) victim->TakeDamage(owner, -1.0f, critical, true);
}

void KnockDown(Troop* owner, Troop* victim) {
  if (victim) victim->TakeStatus(owner, TroopStatus::Fall, 0.0f);
}

void Stun(Troop* owner, Troop* victim, float duration) {
  if (victim && duration > 0.0f) victim->TakeStatus(owner, TroopStatus::Stun, duration);
}

void KnockDownIfNotTaller(Troop* owner, Troop* victim) {
  if (!owner || !victim) return;
  const float mine = owner->ColliderHeight();
  // The test on `mine` keeps a zero height out of the division. An owner 2.0 high topples a victim
  // of 2.3 but not one of 2.5.
  if (mine > 0.0f && victim->ColliderHeight() / mine <= 1.2f) KnockDown(owner, victim);
}

void SpawnEffect(const std::string& name, engine::Vector3 position, engine::Quaternion rotation,
                 engine::Transform* host, float duration) {
  if (name.empty()) return;
  if (VisualFXManager* fx = VisualFXManager::Instance()) fx->SpawnVisualFX(name, host, position, rotation, duration);
}

engine::Vector3 HeartOf(const Unit* unit) {
  if (!unit) return engine::Vector3::zero();
  engine::Transform* heart = unit->Heart();
  return heart ? heart->position() : unit->Position();
}

void Whoosh(Troop* owner) {
  if (!owner || owner->sfxMeleeWhoosh.empty()) return;
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayRandomSFX(owner->sfxMeleeWhoosh, owner->Position());
}

std::vector<engine::Handle<Troop>> EnemiesAround(Troop* owner, engine::Vector3 centre, float radius, float cone) {
  std::vector<engine::Handle<Troop>> out;
  UnitManager* manager = UnitManager::Instance();
  if (!owner || !manager || radius <= 0.0f) return out;
  for (Troop* t : manager->FindTroopsQuick(owner, centre, radius, FindTeamFilt::Enemy, 0, cone)) out.emplace_back(t);
  return out;
}

float Falloff(float value, float distance, float radius, float percent) {
  // Without a radius there is no distance to scale by, so the value passes through whole, clamped
  // at 0.
  if (radius <= 0.0f) return std::max(0.0f, value);
  return std::max(0.0f, UnitManager::CalculateAOEVal(value, distance, radius, percent));
}

float Draw() { return engine::Random::Simulation().value(); }

}  // namespace abilitykit
