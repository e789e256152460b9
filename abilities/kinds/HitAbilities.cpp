/*
 * Abilities that work through single hits. Some change a hit as it happens, through the attack and
 * damage-taken hooks, whose return value tells the troop whether the hit was replaced or handled;
 * the others strike the nearest target when OnEventEmit arrives. For two of them a particle system
 * is also the state: Tidebringer is charged and Bulwark shielded just while their effect plays, so
 * a change to the effect changes the rules. Victims are kept as handles wherever something follows
 * a hit, since the hit may remove them.
 */
#include "abilities/kinds/HitAbilities.h"

#include <cmath>

#include "abilities/kinds/AbilityKit.h"
#include "battle/units/Troop.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(FeralImpulse, "FeralImpulse");
ENGINE_REGISTER_COMPONENT(Tidebringer, "Tidebringer");
ENGINE_REGISTER_COMPONENT(Bulwark, "Bulwark");
ENGINE_REGISTER_COMPONENT(RazorFocus, "RazorFocus");
ENGINE_REGISTER_COMPONENT(ShieldAttack, "ShieldAttack");
ENGINE_REGISTER_COMPONENT(CripplingStrikes, "CripplingStrikes");
ENGINE_REGISTER_COMPONENT(GhoulClawnAttack, "GhoulClawnAttack");
ENGINE_REGISTER_COMPONENT(ChimeraHornAttack, "ChimeraHornAttack");

using engine::Quaternion;
using engine::Vector3;
namespace kit = abilitykit;

namespace {
// A missing or destroyed effect counts as not playing, so an ability that takes its state from one
// stays inactive without it.
bool Playing(const engine::Handle<engine::ParticleSystem>& ps) {
  const engine::ParticleSystem* p = ps.Get();
  return p && p->isPlaying();
}
void Play(const engine::Handle<engine::ParticleSystem>& ps) {
  if (engine::ParticleSystem* p = ps.Get()) p->Play();
}
void Stop(const engine::Handle<engine::ParticleSystem>& ps) {
  if (engine::ParticleSystem* p = ps.Get()) p->Stop();
}
}  // namespace

// --- FeralImpulse ------------------------------------------------------------------------------------

void FeralImpulse::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("lifeSteelPercent", lifeSteelPercent);
}

bool FeralImpulse::ApplyAttackModifier(Unit* victim, float damage) {
  Troop* me = Owner();
  if (!me || !victim) return false;
  // One draw per hit against the owner's cast chance: a chance of 30 needs a draw below 0.3.
  if (!(kit::Draw() < me->SpellCastChance() / 100.0f)) return false;
  // The direction runs from victim to owner, so the effect starts one unit beyond the victim and
  // faces back towards the owner.
  const Vector3 d = (kit::HeartOf(me) - kit::HeartOf(victim)).normalized();
  kit::SpawnEffect("DashRed", kit::HeartOf(victim) - d, Quaternion::LookRotation(d));
  me->TakeHealth(lifeSteelPercent * damage / 100.0f);
  // A castle fails the cast to Troop, and KnockDown ignores the null; the owner is healed all the
  // same.
  kit::KnockDown(me, dynamic_cast<Troop*>(victim));
  ReportEffect(1);
  // False even after the ability has acted: the heal and the knock-down come on top of the normal
  // hit, which still goes ahead.
  return false;
}

// --- Tidebringer -------------------------------------------------------------------------------------

void Tidebringer::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("cleaveDamage", cleaveDamage);
  v("cleaveRadius", cleaveRadius);
  v("particleFx", particleFx);
  v("vfxImpact", vfxImpact);
}

void Tidebringer::ResetCooldownCounter() {
  cooldownCounterdown = cooldown;
  // The playing effect is the charge itself, so resetting the counter alone would leave the next
  // hit free to cleave again.
  Stop(particleFx);
}

bool Tidebringer::Charged() const { return Playing(particleFx); }

void Tidebringer::OnOwnerUpdate(float) {
  // Runs on every owner update; the Charged() test keeps an effect that is already playing from
  // being started over. Without a particleFx the ability never charges.
  if (cooldownCounterdown <= 0.0f && particleFx && !Charged()) Play(particleFx);
}

bool Tidebringer::ApplyAttackModifier(Unit*, float) {
  if (!Charged()) return false;
  // The charge is spent before the search, so it is gone even when nobody stands in the cone.
  ResetCooldownCounter();
  Troop* me = Owner();
  int hit = 0;
  if (me) {
    for (auto& h : kit::EnemiesAround(me, me->Position(), cleaveRadius, 45.0f)) {
      Troop* t = h.Get();
      if (!t || !Owner()) continue;
      // cleaveDamage is a percentage on top of the owner's attack, not an amount: 50 makes each
      // hit one and a half times the attack.
      kit::NormalHit(me, t, cleaveDamage);
      ++hit;
      if (Troop* still = h.Get()) kit::SpawnEffect(vfxImpact, kit::HeartOf(still), Quaternion());
    }
  }
  ReportEffect(hit);
  // True replaces the owner's hit. The original victim is not passed on, so it is struck only if
  // the search finds it too.
  return true;
}

// --- Bulwark -----------------------------------------------------------------------------------------

bool Bulwark::reflecting_ = false;

void Bulwark::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("damageReflection", damageReflection);
  v("chanceToKnock", chanceToKnock);
  v("psBuffFX", psBuffFX);
}

void Bulwark::OnStart() {
  Play(psBuffFX);
  casting_ = true;
  reflected_ = 0;
}

void Bulwark::OnEnd() {
  Stop(psBuffFX);
  // One report per cast, with the hits it sent back.
  if (casting_) ReportEffect(reflected_);
  // Cleared so that a second OnEnd, such as one run because the component goes away, does not
  // report again.
  casting_ = false;
}
bool Bulwark::Shielded() const { return Playing(psBuffFX); }

bool Bulwark::ApplyDamageTakenModifier(Unit* sender, float damage) {
  // A hit sent back by a shield is not sent back again: two shields facing each other stop there.
  if (reflecting_) return false;
  Troop* me = Owner();
  if (!Shielded() || !sender || !me) return false;
  const Vector3 toSender = sender->Position() - transform()->position();
  // The shield covers the front half: a sender exactly 90 degrees to the side is still reflected,
  // one farther round is not.
  if (Vector3::Angle(transform()->forward(), toSender) > 90.0f) return false;
  // -1 stands for the sender's own attack: reflect a share of that, not of the shield owner's.
  const float incoming = damage < 0.0f ? sender->RuntimeBattleStats().attackDamage : damage;
  // Taken before the reflected hit, which may remove the sender; the knock-down below needs to
  // know whether it is still there.
  engine::Handle<Unit> from(sender);
  // The flag is static and so shared by all shields. It must be cleared right after this one call,
  // since leaving it set would switch off reflection for everyone.
  reflecting_ = true;
  // With a reflection of 50, an incoming 40 sends back 20, with no critical added.
  sender->TakeDamage(me, damageReflection * incoming / 100.0f, 0.0f, true);
  reflecting_ = false;
  if (kit::Draw() < chanceToKnock / 100.0f) {
    // Both sides are looked up again, because the reflected hit may have removed either of them.
    if (auto* troop = dynamic_cast<Troop*>(from.Get())) kit::KnockDown(Owner(), troop);
  }
  ++reflected_;
  return true;
}

// --- RazorFocus --------------------------------------------------------------------------------------

void RazorFocus::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("criticalMultiplier", criticalMultiplier);
  v("criticalMultipliers", criticalMultipliers);
  v("vfxSplash", vfxSplash);
}

void RazorFocus::Init(int skillLevel) {
  criticalMultiplier = GetValue(skillLevel, criticalMultipliers, criticalMultiplier);
}

std::vector<Ability::Param> RazorFocus::GetDescriptionParams(int skillLevel) {
  // Reads the list at the level asked for, so a text can show a level that Init has not applied.
  // The current field stands in only outside the list.
  return {GetValue(skillLevel, criticalMultipliers, criticalMultiplier)};
}

std::vector<Ability::Param> RazorFocus::GetDetailsParams(int skillLevel) {
  // The difference between neighbouring entries: {50, 80} at level 0 shows 30.
  return StepDetails(skillLevel, criticalMultipliers);
}

void RazorFocus::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    kit::Whoosh(me);
    ReportEffect(0);
    return;
  }
  engine::Handle<Troop> t(target);
  // The multiplier is passed as a percentage on top of the attack, not as a factor: 50 deals one
  // and a half times the attack.
  kit::NormalHit(me, target, criticalMultiplier);
  // The splash needs the victim's heart, so it appears only if the victim outlasts the hit.
  if (Troop* still = t.Get()) kit::SpawnEffect(vfxSplash, kit::HeartOf(still), Quaternion());
  ReportEffect(1);
}

// --- ShieldAttack ------------------------------------------------------------------------------------

void ShieldAttack::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("baseDamageBonus", baseDamageBonus);
  v("baseDamageBonuss", baseDamageBonuss);
  v("vfxImpact", vfxImpact);
}

void ShieldAttack::Init(int skillLevel) { baseDamageBonus = GetValue(skillLevel, baseDamageBonuss, baseDamageBonus); }

std::vector<Ability::Param> ShieldAttack::GetDescriptionParams(int skillLevel) {
  return {GetValue(skillLevel, baseDamageBonuss, baseDamageBonus)};
}

std::vector<Ability::Param> ShieldAttack::GetDetailsParams(int skillLevel) {
  return StepDetails(skillLevel, baseDamageBonuss);
}

void ShieldAttack::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!me || !target) return;
  // The effect comes first, while the target is certain to exist; the knock-down may change which
  // unit is nearest.
  kit::SpawnEffect(vfxImpact, kit::HeartOf(target), Quaternion());
  kit::KnockDown(me, target);
  // Looked up again: the bash struck whatever stands nearest now, castles included.
  int hit = 1;
  if (Unit* nearest = me->NearestEnemyInAtkRange()) {
    kit::NormalHit(me, nearest, baseDamageBonus);
    // Counts distinct units: the one knocked down, plus the one struck if that is another.
    hit = nearest == target ? 1 : 2;
  }
  ReportEffect(hit);
}

// --- CripplingStrikes --------------------------------------------------------------------------------

void CripplingStrikes::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("vfxSplash", vfxSplash);
  v("cooldowns", cooldowns);
}

void CripplingStrikes::Init(int skillLevel) {
  // Changes the full cool-down only. A count-down already running keeps its old value, and the new
  // one applies from the next reset.
  if (skillLevel >= 0 && static_cast<size_t>(skillLevel) < cooldowns.size())
    cooldown = cooldowns[static_cast<size_t>(skillLevel)];
}

std::vector<Ability::Param> CripplingStrikes::GetDescriptionParams(int skillLevel) {
  // A list whose first entry is 0 would divide by it: it reads as no list.
  const bool usable = !cooldowns.empty() && cooldowns[0] != 0.0f;
  const float first = usable ? cooldowns[0] : 0.0f;
  const float value = GetValue(skillLevel, cooldowns, cooldown);
  // Shows how much shorter the cool-down has become: from 10 to 8 seconds reads as 20%.
  return {PercentText(skillLevel, usable ? (first - value) * 100.0f / first : 0.0f)};
}

std::vector<Ability::Param> CripplingStrikes::GetDetailsParams(int skillLevel) {
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) + 1 >= cooldowns.size() || cooldowns[0] == 0.0f)
    return ZeroDetails();
  const float first = cooldowns[0];
  // GetPercent drops the sign, so falling cool-downs give rising percentages: {10, 8, 7} at level
  // 1 gives 30 - 20 = 10.
  const float step = GetPercent(first, cooldowns[static_cast<size_t>(skillLevel) + 1]) -
                     GetPercent(first, cooldowns[static_cast<size_t>(skillLevel)]);
  return {static_cast<int>(std::nearbyint(step)), ConfigConstants::NumberUpgradeSkillPerLevel};
}

void CripplingStrikes::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    kit::Whoosh(me);
    ReportEffect(0);
    return;
  }
  engine::Handle<Troop> t(target);
  // A critical of 0 makes this a plain hit of the owner's attack; the knock-down is what the skill
  // adds.
  kit::NormalHit(me, target, 0.0f);
  if (Troop* still = t.Get()) {
    kit::SpawnEffect(vfxSplash, kit::HeartOf(still), Quaternion());
    kit::KnockDownIfNotTaller(me, still);
  }
  ReportEffect(1);
}

// --- GhoulClawnAttack --------------------------------------------------------------------------------

void GhoulClawnAttack::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    ReportEffect(0);
    return;
  }
  engine::Handle<Troop> t(target);
  kit::NormalHit(me, target, 0.0f);
  // The height check reads the victim, so it must come after the lookup and is skipped when the
  // hit has removed it.
  if (Troop* still = t.Get()) kit::KnockDownIfNotTaller(me, still);
  ReportEffect(1);
}

// --- ChimeraHornAttack -------------------------------------------------------------------------------

void ChimeraHornAttack::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("critical", critical);
  v("psChargeFX", psChargeFX);
}

void ChimeraHornAttack::OnStart() { Play(psChargeFX); }
// Covers a cast that ends before its event arrives; otherwise OnEventEmit has already stopped the
// effect.
void ChimeraHornAttack::OnEnd() { Stop(psChargeFX); }

void ChimeraHornAttack::OnEventEmit(const std::string&) {
  Stop(psChargeFX);
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    ReportEffect(0);
    return;
  }
  engine::Handle<Troop> t(target);
  // Here `critical` is passed as the damage itself, with no bonus percentage, so the owner's
  // attack does not enter: 60 asks for a hit of 60.
  target->TakeDamage(me, critical, 0.0f, true);
  if (Troop* still = t.Get()) kit::KnockDown(me, still);
  ReportEffect(1);
}
