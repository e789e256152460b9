/*
 * Turns cast events and clip time into hits and burns on troops found around a target, a burst
 * point, a moving shot or a monster's head. The projectile casts start in OnEventEmit and finish
 * later, in an arrival callback or in Update, so they hold units through handles and look them up
 * again before use. The two clip-long casts search again and again between OnStart and OnEnd, and
 * a per-cast list keeps a troop from being struck twice. ReportEffect gets the count of troops at
 * a different moment in each class: at launch, on the burst, at the end of a flight or at the end
 * of the clip.
 */
#include "abilities/kinds/ProjectileAbilities.h"

#include <algorithm>
#include <cmath>

#include "abilities/kinds/AbilityKit.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/AnimationEventListener.h"
#include "battle/units/DynamicUnit.h"
#include "battle/units/Troop.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(DoubleStrafe, "DoubleStrafe");
ENGINE_REGISTER_COMPONENT(HellArrowShower, "HellArrowShower");
ENGINE_REGISTER_COMPONENT(Powershot, "Powershot");
ENGINE_REGISTER_COMPONENT(HydraRoar, "HydraRoar");
ENGINE_REGISTER_COMPONENT(ChimeraSnakeBite, "ChimeraSnakeBite");

using engine::Quaternion;
using engine::Vector3;
namespace kit = abilitykit;

namespace {

// The owner's nearest enemy within attack range of any kind, castles included.
Unit* EnemyInRange(const Ability& a) {
  Troop* owner = a.Owner();
  return owner ? owner->NearestEnemyInAtkRange() : nullptr;
}

// A unit without a heart transform is aimed at through its own transform, so the result can serve
// as a projectile's goal or an effect's parent either way.
engine::Transform* AimOf(Unit* u) { return u->Heart() ? u->Heart() : u->transform(); }

// Uses the global frame count, so the checks come at a pace set by the frame rate: 12 times a
// second at 60 frames, 6 times at 30.
bool EveryFifthFrame() { return engine::Time::frameCount() % 5 == 0; }

// Compares the troops the handles resolve to now. Callers rule out a null troop first, so an entry
// whose handle has gone empty cannot match.
bool Contains(const std::vector<engine::Handle<Troop>>& list, const Troop* t) {
  return std::any_of(list.begin(), list.end(), [t](const engine::Handle<Troop>& h) { return h.Get() == t; });
}

}  // namespace

// --- DoubleStrafe ------------------------------------------------------------------------------------

void DoubleStrafe::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("maxTarget", maxTarget);
  v("numberArrows", numberArrows);
  v("aoeRange", aoeRange);
  v("projectileFx", projectileFx);
}

void DoubleStrafe::Init(int skillLevel) {
  // The per-level list holds floats and the cast cuts the fraction off, so 3.9 gives 3 arrows. The
  // current maxTarget goes in as the fallback.
  maxTarget = static_cast<int>(GetValue(skillLevel, numberArrows, static_cast<float>(maxTarget)));
}

std::vector<Ability::Param> DoubleStrafe::GetDescriptionParams(int skillLevel) {
  // Works out the count for the level asked about without touching maxTarget, so showing another
  // level leaves the volley as it is.
  return {static_cast<int>(GetValue(skillLevel, numberArrows, static_cast<float>(maxTarget)))};
}

std::vector<Ability::Param> DoubleStrafe::GetDetailsParams(int skillLevel) {
  std::vector<Param> d = StepDetails(skillLevel, numberArrows);
  // An arrow count should read as a whole number, so a float in the first entry is swapped for an
  // int; an entry of another type stays untouched.
  if (const float* step = std::get_if<float>(&d[0])) d[0] = static_cast<int>(*step);
  return d;
}

std::vector<engine::Handle<Unit>> DoubleStrafe::Targets() const {
  std::vector<engine::Handle<Unit>> out;
  Unit* first = EnemyInRange(*this);
  UnitManager* manager = UnitManager::Instance();
  if (!first || !manager) return out;
  out.emplace_back(first);
  // One arrow means the first target alone; 0 or less means no limit on the troops around it.
  if (maxTarget == 1) return out;
  // The first target already takes one arrow: maxTarget 4 leaves 3 for the troops around it.
  const int limit = maxTarget > 1 ? maxTarget - 1 : 0;
  // The team filter is relative to `first`, which is an enemy, so its allies are the troops
  // hostile to the owner.
  for (Troop* t : manager->FindTroopsQuick(first, first->Position(), aoeRange, FindTeamFilt::Ally, limit, 0.0f))
    out.emplace_back(t);
  return out;
}

void DoubleStrafe::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  engine::Transform* origin = me ? me->ProjectileLaunchOrigin() : nullptr;
  VisualFXManager* fx = VisualFXManager::Instance();
  if (!me || projectileFx.empty() || !origin || !fx || !UnitManager::Instance()) return;
  const std::vector<engine::Handle<Unit>> targets = Targets();
  // The arrows land after this call has returned, so the callback keeps handles instead of
  // pointers; if the shooter or the victim is gone by then, the arrow does nothing.
  engine::Handle<Troop> self(me);
  for (const engine::Handle<Unit>& target : targets) {
    Unit* u = target.Get();
    if (!u) continue;
    // The arrival point is ignored: the damage goes to the unit picked at launch, wherever the
    // arrow ends.
    fx->SpawnProjectile(projectileFx, origin->position(), origin->rotation(), AimOf(u), [self, target](Vector3) {
      Troop* t = self.Get();
      Unit* victim = target.Get();
      if (t && victim) t->DealDamage(victim, 0.0f);
    });
  }
  // Counts the targets chosen at launch, before it is known whether the arrows find them alive.
  ReportEffect(static_cast<int>(targets.size()));
}

// --- HellArrowShower ---------------------------------------------------------------------------------

void HellArrowShower::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("aoeRange", aoeRange);
  v("burnDPS", burnDPS);
  v("burnDuration", burnDuration);
  v("burnDurations", burnDurations);
  v("aoeAffectPercent", aoeAffectPercent);
  v("projectileFx", projectileFx);
  v("vfxBurningBody", vfxBurningBody);
}

void HellArrowShower::Init(int skillLevel) { burnDuration = GetValue(skillLevel, burnDurations, burnDuration); }

std::vector<Ability::Param> HellArrowShower::GetDescriptionParams(int skillLevel) {
  return {burnDPS, GetValue(skillLevel, burnDurations, burnDuration)};
}

std::vector<Ability::Param> HellArrowShower::GetDetailsParams(int skillLevel) {
  return StepDetails(skillLevel, burnDurations);
}

void HellArrowShower::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Unit* target = EnemyInRange(*this);
  engine::Transform* origin = me ? me->ProjectileLaunchOrigin() : nullptr;
  VisualFXManager* fx = VisualFXManager::Instance();
  if (!target || !origin || !fx || !UnitManager::Instance() || projectileFx.empty()) return;
  // The burst runs on arrival through a handle to the ability, so an arrow that outlives its
  // ability lands without effect. The report waits for the burst, because the troops caught are
  // not known at launch.
  engine::Handle<HellArrowShower> self(this);
  fx->SpawnProjectile(projectileFx, origin->position(), origin->rotation(), AimOf(target), [self](Vector3 at) {
    if (HellArrowShower* s = self.Get()) s->ReportEffect(s->Burst(at));
  });
}

int HellArrowShower::Burst(Vector3 at) {
  Troop* me = Owner();
  int hit = 0;
  for (auto& h : kit::EnemiesAround(me, at, aoeRange, 0.0f)) {
    Troop* troop = h.Get();
    // The owner is asked for again on each pass, since the hits dealt in this loop may have
    // consequences for it.
    if (!troop || !Owner()) continue;
    const float d = Vector3::Distance(troop->Position(), at);
    // The burn is applied before the hit, and the handle is read again after each step because
    // either may remove the troop. A troop that falls to the hit still counts, but gets no flame.
    troop->TakeSpellBuff(TroopSpellBuff::LeakBloodPS, burnDPS, false,
                         kit::Falloff(burnDuration, d, aoeRange, aoeAffectPercent));
    if (Troop* still = h.Get()) kit::NormalHit(me, still, 0.0f);
    ++hit;
    if (Troop* still = h.Get(); still && !vfxBurningBody.empty())
      kit::SpawnEffect(vfxBurningBody, kit::HeartOf(still), Quaternion(), AimOf(still), burnDuration);
  }
  return hit;
}

// --- Powershot ---------------------------------------------------------------------------------------

void Powershot::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("particleFx", particleFx);
  v("vfxProjectile", vfxProjectile);
  v("maxDistance", maxDistance);
  v("criticalDamage", criticalDamage);
}

void Powershot::Awake() {
  Ability::Awake();
  auto* listener = gameObject()->GetComponentInChildren<AnimationEventListener>(true);
  if (!listener) return;
  engine::Handle<Powershot> self(this);
  // The listener has a single callback slot, so the earlier callback is kept and run first;
  // without this chain, whatever had hooked in before would stop being called.
  auto previous = listener->CallbackOnEffectTrigging;
  listener->CallbackOnEffectTrigging = [self, previous] {
    if (previous) previous();
    if (Powershot* p = self.Get(); p && p->particleFx) p->particleFx->Play();
  };
}

void Powershot::OnEnable() {
  if (engine::ParticleSystem* p = particleFx.Get()) p->Stop();
}

void Powershot::OnEnd() {
  if (engine::ParticleSystem* p = particleFx.Get()) p->Stop();
}

void Powershot::OnDisable() {
  Ability::OnDisable();
  // Shots in flight go with the troop back to its pool.
  for (Shot& s : shots_)
    if (VisualFXBehaviour* fx = s.fx.Get()) fx->Stop();
  shots_.clear();
}

void Powershot::OnEventEmit(const std::string&) {
  // Stops the charge effect at the moment of release instead of leaving it until the clip ends.
  // OnEnd will run again then, and only repeats the Stop.
  OnEnd();
  Troop* me = Owner();
  engine::Transform* t = transform();
  engine::Transform* origin = me ? me->ProjectileLaunchOrigin() : nullptr;
  // The direction is fixed here, so the owner turning later does not bend a shot already in the
  // air.
  const Vector3 facing = t->forward();
  const float height = origin ? origin->position().y : t->position().y;
  Shot shot;
  shot.from = origin ? origin->position() : t->position();
  shot.to = t->position() + facing * maxDistance + Vector3(0.0f, height, 0.0f);
  // The visual is optional: with no name or no manager the shot is still stored, flies and hits
  // unseen.
  if (!vfxProjectile.empty()) {
    if (VisualFXManager* fx = VisualFXManager::Instance())
      shot.fx = fx->SpawnVisualFX(vfxProjectile, nullptr, shot.from, Quaternion::LookRotation(facing));
  }
  shots_.push_back(std::move(shot));
}

// Flights are driven from here and not from the cast's own update, so a shot keeps going after the
// clip has ended and several can be in the air together.
void Powershot::Update() { Fly(static_cast<float>(engine::Time::deltaTime())); }

void Powershot::Fly(float deltaTime) {
  if (shots_.empty() || deltaTime <= 0.0f) return;
  Troop* me = Owner();
  for (Shot& s : shots_) {
    // The cap makes the last step land exactly on `to`: 2.95 s plus a 0.1 s frame becomes 3.0, a
    // fraction of 1.
    s.elapsed = std::min(kFlightSeconds, s.elapsed + deltaTime);
    // With maxDistance 50 the shot covers about 16.7 units a second. At 60 frames a second that is
    // 0.28 units a step, well under kHitRadius, so neighbouring search circles overlap.
    const Vector3 at = Vector3::Lerp(s.from, s.to, s.elapsed / kFlightSeconds);
    if (VisualFXBehaviour* fx = s.fx.Get()) fx->transform()->SetPosition(at);
    for (auto& h : kit::EnemiesAround(me, at, kHitRadius, 0.0f)) {
      Troop* troop = h.Get();
      if (!troop || Contains(s.hit, troop)) continue;
      // Noted before the damage is dealt, so the overlapping circle of the next frame skips this
      // troop.
      s.hit.push_back(h);
      ++s.hits;
      kit::NormalHit(me, troop, criticalDamage);
    }
  }
  // Finished shots are removed in a second pass, because erasing inside the loop above would
  // invalidate its iterators. Each shot reports once, even with zero hits.
  for (auto it = shots_.begin(); it != shots_.end();) {
    if (it->elapsed < kFlightSeconds) {
      ++it;
      continue;
    }
    if (VisualFXBehaviour* fx = it->fx.Get()) fx->Stop();
    ReportEffect(it->hits);
    it = shots_.erase(it);
  }
}

// --- HydraRoar ---------------------------------------------------------------------------------------

void HydraRoar::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("forwardOffset", forwardOffset);
  v("radius", radius);
  v("vfxFlameThrow", vfxFlameThrow);
  v("vfxBurningBody", vfxBurningBody);
  v("damagePerSec", damagePerSec);
  v("burnDuration", burnDuration);
  v("headTransform", headTransform);
}

bool HydraRoar::CanCastSkill(float now) {
  Troop* me = Owner();
  // On top of the base conditions, the cast needs an enemy within sight range.
  return Ability::CanCastSkill(now) && me && me->NearestEnemyInSightRange();
}

void HydraRoar::OnStart() { isBegined = false; }

void HydraRoar::OnEventEmit(const std::string&) {
  // A clip may emit its effect event more than once; only the first one lights the flames and sets
  // the starting area.
  if (isBegined) return;
  isBegined = true;
  for (auto& h : headTransform)
    if (engine::Transform* head = h.Get()) kit::SpawnEffect(vfxFlameThrow, head->position(), head->rotation(), head, 4.0f);
  engine::Transform* first = headTransform.empty() ? nullptr : headTransform[0].Get();
  const Vector3 from = first ? first->position() : transform()->position();
  // The area starts below the first head but at the owner's own height, so a raised head does not
  // lift the search off the troops. Without a first head the owner's position serves.
  impactPos = Vector3(from.x, transform()->position().y, from.z);
}

void HydraRoar::OnUpdate(float) {
  if (!isBegined || !EveryFifthFrame()) return;
  Troop* me = Owner();
  engine::Transform* first = headTransform.empty() ? nullptr : headTransform[0].Get();
  engine::Transform* steer = first ? first : transform();
  Vector3 goal = steer->position() + steer->forward() * forwardOffset;
  goal.y = transform()->position().y;
  // The area trails the head instead of jumping with it. At 60 frames a second a check closes
  // about a sixth of the gap, from 3 units to 2.5; the cap at 1 stops a long frame from
  // overshooting the goal.
  impactPos = Vector3::Lerp(impactPos, goal, std::min(1.0f, static_cast<float>(engine::Time::deltaTime()) * 10.0f));
  for (auto& h : kit::EnemiesAround(me, impactPos, radius, 0.0f)) {
    Troop* troop = h.Get();
    if (!troop || Contains(hitTroop, troop)) continue;
    // Keeps later checks of this cast from applying the burn again, even if the troop leaves the
    // area and comes back.
    hitTroop.push_back(h);
    troop->TakeSpellBuff(TroopSpellBuff::LeakBloodPS, damagePerSec, false, burnDuration);
    if (Troop* still = h.Get()) kit::SpawnEffect(vfxBurningBody, kit::HeartOf(still), Quaternion(), AimOf(still), burnDuration);
  }
}

void HydraRoar::OnEnd() {
  // Must come before the two resets below, which wipe what it reads. A cast cut off before its
  // effect event, or ended by disabling, reports nothing.
  if (isBegined && !disabling_) ReportEffect(static_cast<int>(hitTroop.size()));
  isBegined = false;
  // OnStart does not empty this list, so without this line troops burned in one cast would be
  // spared in the next.
  hitTroop.clear();
}

// --- ChimeraSnakeBite --------------------------------------------------------------------------------

void ChimeraSnakeBite::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("snakeHead", snakeHead);
  v("psSnakeHead", psSnakeHead);
  v("vfxPoisonBuff", vfxPoisonBuff);
  v("poisonDuration", poisonDuration);
  v("damagePerSec", damagePerSec);
}

// Biting needs no effect event: the checks in OnUpdate count from the start of the clip.
void ChimeraSnakeBite::OnStart() {
  hitTroops.clear();
  if (engine::ParticleSystem* p = psSnakeHead.Get()) p->Play();
}

void ChimeraSnakeBite::OnUpdate(float) {
  if (!EveryFifthFrame()) return;
  engine::Transform* head = snakeHead.Get();
  if (!head) return;
  if (engine::ParticleSystem* p = psSnakeHead.Get()) {
    // The effect is moved onto the head by hand, and only on the checked frames, so it follows in
    // small steps.
    p->transform()->SetPosition(head->position());
    p->transform()->SetRotation(head->rotation());
  }
  Troop* me = Owner();
  for (auto& h : kit::EnemiesAround(me, head->position(), kBiteRadius, 0.0f)) {
    Troop* troop = h.Get();
    if (!troop || Contains(hitTroops, troop)) continue;
    hitTroops.push_back(h);
    kit::NormalHit(me, troop, 0.0f);
    // The poison comes after the bite, and only if the troop can still be found; the visual then
    // asks once more.
    if (Troop* still = h.Get()) still->TakeSpellBuff(TroopSpellBuff::LeakBloodPS, damagePerSec, false, poisonDuration);
    if (Troop* still = h.Get()) kit::SpawnEffect(vfxPoisonBuff, kit::HeartOf(still), Quaternion(), AimOf(still), poisonDuration);
  }
}

void ChimeraSnakeBite::OnEnd() {
  if (engine::ParticleSystem* p = psSnakeHead.Get()) p->Stop();
  // Unlike the flame breath, a cast that touched nobody still reports, with 0; only disabling
  // suppresses it.
  if (!disabling_) ReportEffect(static_cast<int>(hitTroops.size()));
  hitTroops.clear();
}
