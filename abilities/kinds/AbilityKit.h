#pragma once
// The small steps the ability kinds are made of: the target, a normal-strength hit, a knock-down, a stun,
// effects, the whoosh and the sphere search. Every draw here uses the simulation stream.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Ability;
class Troop;
class Unit;

namespace abilitykit {

// The owner's nearest enemy within attack range when it is a troop (castles and deer never count).
Troop* Target(const Ability& a);
// A hit of the owner's runtime attack damage plus `critical` percent.
void NormalHit(Troop* owner, Unit* victim, float critical);
void KnockDown(Troop* owner, Troop* victim);
// Stuns for `duration` seconds; a duration of 0 or less is no stun.
void Stun(Troop* owner, Troop* victim, float duration);
// Knocks the victim down when it is at most 1.2 times the owner's height.
void KnockDownIfNotTaller(Troop* owner, Troop* victim);
void SpawnEffect(const std::string& name, engine::Vector3 position, engine::Quaternion rotation,
                 engine::Transform* host = nullptr, float duration = 0.0f);
engine::Vector3 HeartOf(const Unit* unit);
void Whoosh(Troop* owner);
// Enemy troops whose colliders touch the sphere, without the owner; cone in degrees off its facing (0: all).
std::vector<engine::Handle<Troop>> EnemiesAround(Troop* owner, engine::Vector3 centre, float radius, float cone);
// The area falloff, never below 0 (a negative damage would read as a full-strength hit).
float Falloff(float value, float distance, float radius, float percent);
float Draw();

}  // namespace abilitykit
