/*
 * Resolves area casts: OnEventEmit picks a centre, gathers the enemies around it as handles,
 * applies damage or statuses one troop at a time and reports how many were struck. Where an
 * ability grows with its skill level, Init copies that level's list entry into the field the cast
 * reads, and the description methods read the same list for the skill texts. A hit may remove its
 * victim or the owner, so the loops check both before each troop and look the victim up again
 * between damage and status.
 */
#include "abilities/kinds/AreaAbilities.h"

#include <cmath>

#include "abilities/kinds/AbilityKit.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/SlingCamera.h"
#include "battle/units/AnimationEventListener.h"
#include "battle/units/Troop.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

// These strings are what ClassName() returns and so the keys of the shared cool-down table;
// renaming one moves its ability to another list.
ENGINE_REGISTER_COMPONENT(EnchantTotem, "EnchantTotem");
ENGINE_REGISTER_COMPONENT(BeatenToDeath, "BeatenToDeath");
ENGINE_REGISTER_COMPONENT(GolemComboHeavy, "GolemComboHeavy");
ENGINE_REGISTER_COMPONENT(RagingRoar, "RagingRoar");
ENGINE_REGISTER_COMPONENT(ChainsOfLight, "ChainsOfLight");
ENGINE_REGISTER_COMPONENT(TridentCrush, "TridentCrush");
ENGINE_REGISTER_COMPONENT(HarpyRoar, "HarpyRoar");

using engine::Quaternion;
using engine::Vector3;
namespace kit = abilitykit;

namespace {

float AttackOf(const Troop* t) { return t ? t->RuntimeBattleStats().attackDamage : 0.0f; }
// A missing owner gives range 0, for which EnemiesAround returns an empty list, so the casts need
// no null check of their own before searching.
float RangeOf(const Troop* t) { return t ? t->RuntimeBattleStats().attackRange : 0.0f; }

void ShowStunned(Troop* t) {
  if (!t) return;
  if (BattleHUDManager* hud = BattleHUDManager::Instance()) hud->SpawnTextLabel("Text-Stunned", t->HeadHUDPosition(), "");
}

// The percentage of a level value against the list's first; an empty list, or one starting at 0, gives 0.
float PercentOverFirst(const std::vector<float>& list, float value) {
  if (list.empty() || list[0] == 0.0f) return 0.0f;
  return (value - list[0]) * 100.0f / list[0];
}

// The step to the next level, in percentage points of the first entry. With {2, 3, 5} at level 1
// the two percentages are 50 and 150, so the text shows 100.
std::vector<Ability::Param> PercentStepDetails(int skillLevel, const std::vector<float>& list) {
  // Adding 1 to the level, instead of taking 1 from size(), keeps an empty list from wrapping
  // round. The size test must stay ahead of the read of list[0].
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) + 1 >= list.size() || list[0] == 0.0f)
    return Ability::ZeroDetails();
  const float first = list[0];
  const float step = std::fabs(Ability::GetPercent(first, list[static_cast<size_t>(skillLevel) + 1]) -
                               Ability::GetPercent(first, list[static_cast<size_t>(skillLevel)]));
  return {static_cast<int>(std::nearbyint(step)), ConfigConstants::NumberUpgradeSkillPerLevel};
}

}  // namespace

// --- EnchantTotem ------------------------------------------------------------------------------------

void EnchantTotem::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("particleFx", particleFx);
  v("vfxImpactAOE", vfxImpactAOE);
  v("aoeRange", aoeRange);
  v("aoeAffectPercent", aoeAffectPercent);
  v("bonusDamagePercent", bonusDamagePercent);
}

void EnchantTotem::Awake() {
  Ability::Awake();
  auto* listener = gameObject()->GetComponentInChildren<AnimationEventListener>(true);
  if (!listener) return;
  // The callback holds a handle instead of `this`, because nothing here takes it off the listener
  // again and it may be called after this component is gone. The earlier callback is kept and run
  // first, so other users of the same listener go on working.
  engine::Handle<EnchantTotem> self(this);
  auto previous = listener->CallbackOnEffectTrigging;
  listener->CallbackOnEffectTrigging = [self, previous] {
    if (previous) previous();
    if (EnchantTotem* t = self.Get(); t && t->particleFx) t->particleFx->Play();
  };
}

void EnchantTotem::OnEnd() {
  if (engine::ParticleSystem* p = particleFx.Get()) p->Stop();
}

void EnchantTotem::OnEventEmit(const std::string&) {
  // Called for its particle stop: the charge effect ends with the slam and does not wait for the
  // end of the cast.
  OnEnd();
  Troop* me = Owner();
  engine::Transform* t = transform();
  // This point, half a unit ahead and just off the ground, places the effect and is also where the
  // falloff distance starts. The search below is centred on the owner itself.
  const Vector3 p = t->position() + t->forward() * 0.5f + Vector3::up() * 0.02f;
  kit::SpawnEffect(vfxImpactAOE, p, Quaternion::Euler(-90.0f, 0.0f, 0.0f));
  // Reads the base stats, unlike AttackOf, so changes to the runtime attack do not alter this
  // slam.
  const float base = me ? me->BaseBattleStats().attackDamage : 0.0f;
  int hit = 0;
  for (auto& h : kit::EnemiesAround(me, t->position(), aoeRange, 0.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    troop->TakeDamage(me, kit::Falloff(base, Vector3::Distance(p, troop->Position()), aoeRange, aoeAffectPercent),
                      bonusDamagePercent, true);
    ++hit;
    if (Troop* still = h.Get()) kit::KnockDown(me, still);
  }
  ReportEffect(hit);
}

// --- BeatenToDeath -----------------------------------------------------------------------------------

bool BeatenToDeath::InfiniteCameraCanSeePoint(Vector3 point) { return SlingCamera::InfiniteCameraCanSeePoint(point); }
bool GolemComboHeavy::InfiniteCameraCanSeePoint(Vector3 point) { return SlingCamera::InfiniteCameraCanSeePoint(point); }

void BeatenToDeath::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("stunDuration", stunDuration);
  v("aoeAffectPercent", aoeAffectPercent);
  v("attackPercent", attackPercent);
  v("attackPercents", attackPercents);
  v("vfxImpactAOE", vfxImpactAOE);
}

// The current field is the fallback, so a negative level or one past the list leaves attackPercent
// as it was.
void BeatenToDeath::Init(int skillLevel) { attackPercent = GetValue(skillLevel, attackPercents, attackPercent); }

std::vector<Ability::Param> BeatenToDeath::GetDescriptionParams(int skillLevel) {
  return {stunDuration, GetValue(skillLevel, attackPercents, attackPercent)};
}

std::vector<Ability::Param> BeatenToDeath::GetDetailsParams(int skillLevel) {
  return StepDetails(skillLevel, attackPercents);
}

void BeatenToDeath::OnEventEmit(const std::string&) {
  const Vector3 at = transform()->position();
  // The shake comes before the target lookup, so a pound that finds nobody still shakes a camera
  // that can see it.
  if (InfiniteCameraCanSeePoint(at)) {
    if (SlingCamera* sling = SlingCamera::Instance()) sling->Shake(0.25f, 0.25f, 10);
  }
  Troop* me = Owner();
  // The target is chosen now, at the effect moment, and not when the cast began; it may have
  // changed or left since.
  Troop* target = kit::Target(*this);
  if (!target) {
    ReportEffect(0);
    return;
  }
  // Copied before the loop, because the target is normally among the troops struck and its pointer
  // may not outlast its own hit.
  const Vector3 centre = target->Position();
  kit::SpawnEffect(vfxImpactAOE, centre, Quaternion::LookRotation(centre - at));
  const float r = RangeOf(me);
  // An attack of 40 at 150 percent gives 60 at the centre, before falloff.
  const float damage = AttackOf(me) * attackPercent / 100.0f;
  int hit = 0;
  // The sphere sits on the target, but the cone is measured off the owner's facing, so 90 leaves
  // out troops behind the owner.
  for (auto& h : kit::EnemiesAround(me, centre, r, 90.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    const float d = Vector3::Distance(centre, troop->Position());
    troop->TakeDamage(me, kit::Falloff(damage, d, r, aoeAffectPercent), 0.0f, true);
    ++hit;
    if (Troop* still = h.Get()) {
      // The stun shrinks with distance by the same rule as the damage; once it reaches 0, Stun
      // applies nothing.
      kit::Stun(me, still, kit::Falloff(stunDuration, d, r, aoeAffectPercent));
      ShowStunned(still);
    }
  }
  ReportEffect(hit);
}

// --- GolemComboHeavy ---------------------------------------------------------------------------------

void GolemComboHeavy::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("stunDuration", stunDuration);
  v("aoeAffectPercent", aoeAffectPercent);
  v("bonusDamagePercent", bonusDamagePercent);
  v("vfxImpactAOE", vfxImpactAOE);
}

void GolemComboHeavy::OnEventEmit(const std::string&) {
  // The count picks the blow and also scales the search radius and the shake. OnStart sets it back
  // to 0; without that, the next cast would begin at a later blow and skip its knock-down.
  const int n = ++eventPassedCount;
  Troop* me = Owner();
  engine::Transform* t = transform();
  const float range = RangeOf(me);
  const Vector3 p = t->position() + t->forward() * range;
  if (n == 2) kit::SpawnEffect(vfxImpactAOE, p, Quaternion::LookRotation(p - t->position()));
  // With a range of 2, the first blow searches 2 units and the second 4, both around a point 2
  // units ahead of the owner.
  auto found = kit::EnemiesAround(me, p, range * static_cast<float>(n), 90.0f);
  int hit = 0;
  // An event after the second strikes nobody and reports 0 troops, though it can still shake the
  // camera.
  if (n <= 2) {
    for (auto& h : found) {
      Troop* troop = h.Get();
      if (!troop || !Owner()) continue;
      ++hit;
      if (n == 1) {
        kit::KnockDown(me, troop);
        continue;
      }
      troop->TakeDamage(me, kit::Falloff(AttackOf(me), Vector3::Distance(p, troop->Position()), range, aoeAffectPercent),
                        bonusDamagePercent, true);
      if (Troop* still = h.Get()) {
        // A new draw for each surviving troop: with 3 seconds, a draw of 0.5 stuns for 1.5. Draws
        // come from the simulation stream, so adding or dropping one shifts the random results
        // after it.
        kit::Stun(me, still, stunDuration * kit::Draw());
        ShowStunned(still);
      }
    }
  }
  // The first blow shakes only if it found someone, the second even when it hits air. The first
  // passes 0.1, 0.1 and 5, the second 0.2, 0.1 and 10.
  if ((!found.empty() || n >= 2) && InfiniteCameraCanSeePoint(t->position())) {
    if (SlingCamera* sling = SlingCamera::Instance()) sling->Shake(n * 0.1f, 0.1f, n * 5);
  }
  ReportEffect(hit);
}

// --- RagingRoar --------------------------------------------------------------------------------------

void RagingRoar::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("aoeAffectPercent", aoeAffectPercent);
  v("bonusDamagePercent", bonusDamagePercent);
  v("bonusAOERangePercent", bonusAOERangePercent);
  v("aoeRanges", aoeRanges);
  v("vfxImpactAOE", vfxImpactAOE);
}

// Despite its name, aoeRanges holds percentages added to the owner's range, not distances.
void RagingRoar::Init(int skillLevel) { bonusAOERangePercent = GetValue(skillLevel, aoeRanges, bonusAOERangePercent); }

std::vector<Ability::Param> RagingRoar::GetDescriptionParams(int skillLevel) {
  return {PercentText(skillLevel, aoeRanges.empty() ? 0.0f : GetValue(skillLevel, aoeRanges, bonusAOERangePercent))};
}

std::vector<Ability::Param> RagingRoar::GetDetailsParams(int skillLevel) {
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) + 1 >= aoeRanges.size()) return ZeroDetails();
  // The entries are percentages already, so the step is a plain difference: {10, 25} at level 0
  // gives 15.
  const float step = GetValue(skillLevel + 1, aoeRanges, bonusAOERangePercent) - aoeRanges[static_cast<size_t>(skillLevel)];
  return {static_cast<int>(std::nearbyint(step)), ConfigConstants::NumberUpgradeSkillPerLevel};
}

void RagingRoar::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    ReportEffect(0);
    return;
  }
  // A range of 4 with a bonus of 25 reaches 5. This widened radius serves both the search and the
  // falloff.
  const float r = RangeOf(me) * (1.0f + bonusAOERangePercent / 100.0f);
  const Vector3 centre = target->Position();
  kit::SpawnEffect(vfxImpactAOE, centre, Quaternion::LookRotation(centre - transform()->position()));
  int hit = 0;
  for (auto& h : kit::EnemiesAround(me, centre, r, 90.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    troop->TakeDamage(me, kit::Falloff(AttackOf(me), Vector3::Distance(centre, troop->Position()), r, aoeAffectPercent),
                      bonusDamagePercent, true);
    ++hit;
    if (Troop* still = h.Get()) kit::KnockDown(me, still);
  }
  ReportEffect(hit);
}

// --- ChainsOfLight -----------------------------------------------------------------------------------

void ChainsOfLight::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("aoeRange", aoeRange);
  v("aoeRanges", aoeRanges);
  v("maxAffectPercent", maxAffectPercent);
  v("vfxImpact", vfxImpact);
}

void ChainsOfLight::OnDisable() {
  Ability::OnDisable();
  // The bonus is added from outside during use; clearing it keeps it from carrying over when the
  // component is enabled again.
  BonusAOEAffectPercent = 0.0f;
}

void ChainsOfLight::Init(int skillLevel) { aoeRange = GetValue(skillLevel, aoeRanges, aoeRange); }

std::vector<Ability::Param> ChainsOfLight::GetDescriptionParams(int skillLevel) {
  // The list holds radii here, so the text shows growth over the first entry: 1.5 against 1 reads
  // as 50%.
  return {PercentText(skillLevel, PercentOverFirst(aoeRanges, GetValue(skillLevel, aoeRanges, aoeRange)))};
}

std::vector<Ability::Param> ChainsOfLight::GetDetailsParams(int skillLevel) {
  return PercentStepDetails(skillLevel, aoeRanges);
}

void ChainsOfLight::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  Troop* target = kit::Target(*this);
  if (!target) {
    ReportEffect(0);
    return;
  }
  const Vector3 centre = target->Position();
  kit::SpawnEffect(vfxImpact, centre, Quaternion());
  // The two add up as percentage points: 50 with a bonus of 20 passes 70 to the falloff.
  const float percent = maxAffectPercent + BonusAOEAffectPercent;
  int hit = 0;
  // The search starts at the target's heart, but the falloff below measures between positions, so
  // the height of the heart does not count as distance for the target.
  for (auto& h : kit::EnemiesAround(me, kit::HeartOf(target), aoeRange, 0.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    // Worked out before the knock-down, while the troop is known to exist and still stands where
    // it was found.
    const float damage = kit::Falloff(AttackOf(me), Vector3::Distance(troop->Position(), centre), aoeRange, percent);
    kit::KnockDown(me, troop);
    if (Troop* still = h.Get()) still->TakeDamage(me, damage, 0.0f, true);
    ++hit;
  }
  ReportEffect(hit);
}

// --- TridentCrush ------------------------------------------------------------------------------------

void TridentCrush::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("aoeAffectPercent", aoeAffectPercent);
  v("bonusDamagePercent", bonusDamagePercent);
  v("minStunDuration", minStunDuration);
  v("maxStunDuration", maxStunDuration);
  v("vfxImpactAOE", vfxImpactAOE);
}

void TridentCrush::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  engine::Transform* t = transform();
  const Vector3 at = t->position();
  // The tilt is multiplied on the right, so it turns about the effect's own axis after it has been
  // faced forward.
  kit::SpawnEffect(vfxImpactAOE, at + t->forward() + Vector3::up() * 0.1f,
                   Quaternion::LookRotation(t->forward(), Vector3::up()) * Quaternion::Euler(-90.0f, 0.0f, 0.0f));
  const float r = RangeOf(me);
  int hit = 0;
  // No target is needed: the sphere is centred on the owner, and the narrow cone alone decides who
  // is struck.
  for (auto& h : kit::EnemiesAround(me, at, r, 15.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    troop->TakeDamage(me, kit::Falloff(AttackOf(me), Vector3::Distance(at, troop->Position()), r, aoeAffectPercent),
                      bonusDamagePercent, true);
    ++hit;
    // Drawn before the handle is checked, so a troop removed by the hit still uses up one draw.
    // With 0.5 and 2.5, a draw of 0.5 gives 1.5 seconds.
    const float stun = minStunDuration + kit::Draw() * (maxStunDuration - minStunDuration);
    if (Troop* still = h.Get()) kit::Stun(me, still, stun);
  }
  ReportEffect(hit);
}

// --- HarpyRoar ---------------------------------------------------------------------------------------

void HarpyRoar::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("forwardOffset", forwardOffset);
  v("radius", radius);
  v("chanceToKnock", chanceToKnock);
  v("vfxBigRay", vfxBigRay);
  v("headTransform", headTransform);
}

void HarpyRoar::OnEventEmit(const std::string&) {
  Troop* me = Owner();
  engine::Transform* t = transform();
  const Vector3 p = t->position() + t->forward() * forwardOffset;
  int hit = 0;
  for (auto& h : kit::EnemiesAround(me, p, radius, 90.0f)) {
    Troop* troop = h.Get();
    if (!troop || !Owner()) continue;
    // Each troop gets its own roll: a chance of 50 needs a draw below 0.5. Troops that stay
    // standing are not counted in the report.
    if (kit::Draw() < chanceToKnock / 100.0f) {
      kit::KnockDown(me, troop);
      ++hit;
    }
  }
  // OnStart clears the flag. Further events in the same cast roll for knock-downs again but do not
  // spawn the ray again.
  if (!emitFX) {
    emitFX = true;
    if (engine::Transform* head = headTransform.Get())
      kit::SpawnEffect(vfxBigRay, head->position(), head->rotation() * Quaternion::Euler(-90.0f, 90.0f, 0.0f), head, 1.5f);
  }
  ReportEffect(hit);
}
