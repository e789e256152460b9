/*
 * Gives abilities their common base: casting checks, figures for upgrade texts, and cool-downs
 * shared across a side. Abilities marked justOneAtSameTime enter a process-wide table by class
 * name when they awake. Starting or syncing a cool-down then walks that class's list and touches
 * only abilities whose owner is on the same team.
 */
#include "abilities/kinds/Ability.h"

#include <cmath>
#include <typeinfo>

#include "battle/units/Troop.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(Ability, "Ability");

void Ability::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("passive", passive);
  v("speedScale", speedScale);
  v("performClip", performClip);
  v("iconHUD", iconHUD);
  v("description", description);
  v("cooldown", cooldown);
  v("castRange", castRange);
  v("justOneAtSameTime", justOneAtSameTime);
  v("canShowUI", canShowUI);
  v("skillLevel", skillLevel);
}

void Ability::Awake() {
  // An owner set before Awake is kept; otherwise the troop on the same object is taken.
  if (!owner) owner = GetComponent<Troop>();
  RegisterShared();
}

void Ability::OnDisable() {
  // The flag is up only while OnEnd runs, and is lowered again before the owner is told.
  disabling_ = true;
  OnEnd();
  disabling_ = false;
  // Destroying an enabled ability disables it first: its owner lists its abilities again.
  if (Troop* t = owner.Get()) t->AbilityDisabled();
}

// A zero cooldown always passes. Otherwise more than a tenth of the field must have elapsed on the
// clock of `now`: 50 needs over 5, and exactly 5 still fails.
bool Ability::CanCastSkill(float now) { return cooldown == 0.0f || now - timeCastSkill > cooldown / 10.0f; }

float Ability::CastRange() const {
  // A positive castRange wins; zero or less falls back to the owner's current attack range, or 0
  // without an owner.
  if (castRange > 0.0f) return castRange;
  Troop* t = owner.Get();
  return t ? t->RuntimeBattleStats().attackRange : 0.0f;
}

Troop* Ability::Owner() const { return owner.Get(); }
void Ability::SetOwner(Troop* troop) { owner = troop; }

Unit* Ability::DetermineTarget() {
  Troop* t = owner.Get();
  return t ? t->NearestEnemyInSightRange() : nullptr;
}

float Ability::GetValue(int skillLevel, const std::vector<float>& values, float defaultValue) {
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) >= values.size()) return defaultValue;
  return values[static_cast<size_t>(skillLevel)];
}

float Ability::GetPercent(float defaultValue, float currentValue) {
  // The change relative to defaultValue, without its sign: from 20 to 30 and from 20 to 10 both
  // give 50.
  return std::fabs(currentValue - defaultValue) * 100.0f / defaultValue;
}

std::string Ability::PercentText(int skillLevel, float percent) {
  if (skillLevel == 0) return "";
  return std::to_string(static_cast<int>(std::nearbyint(percent))) + "%";
}

std::vector<Ability::Param> Ability::StepDetails(int skillLevel, const std::vector<float>& values) {
  // A step needs a following level. With values 10, 15, 25, level 1 gives 10, while level 2 is the
  // last and gets the zero details.
  if (skillLevel < 0 || static_cast<size_t>(skillLevel) + 1 >= values.size()) return ZeroDetails();
  const float step = std::fabs(values[static_cast<size_t>(skillLevel) + 1] - values[static_cast<size_t>(skillLevel)]);
  return {step, ConfigConstants::NumberUpgradeSkillPerLevel};
}

Ability::EffectObserver& Ability::Observer() {
  static auto* observer = new EffectObserver();
  return *observer;
}

void Ability::SetEffectObserver(EffectObserver observer) { Observer() = std::move(observer); }

void Ability::ReportEffect(int targetsHit) const {
  if (const EffectObserver& o = Observer()) o(*this, targetsHit);
}

std::map<std::string, std::vector<engine::Handle<Ability>>>& Ability::SharedTable() {
  // Process-wide and never destroyed: abilities of every scene register here.
  static auto* table = new std::map<std::string, std::vector<engine::Handle<Ability>>>();
  return *table;
}

std::string Ability::ClassName() const {
  const char* registered = TypeName();
  if (registered && *registered) return registered;
  // The type's runtime name keeps the table key non-empty when no name is registered.
  return typeid(*this).name();
}

void Ability::RegisterShared() {
  if (!justOneAtSameTime) return;
  auto& list = SharedTable()[ClassName()];
  // Handles of destroyed abilities are dropped first, so the list does not grow with each scene.
  // The check below keeps a repeated call from adding the same ability twice.
  std::erase_if(list, [](const engine::Handle<Ability>& h) { return !h; });
  for (auto& h : list)
    if (h.Get() == this) return;
  list.emplace_back(this);
}

std::vector<Ability*> Ability::SharedAbilities(const std::string& className) {
  std::vector<Ability*> out;
  auto& table = SharedTable();
  auto it = table.find(className);
  if (it == table.end()) return out;
  std::erase_if(it->second, [](const engine::Handle<Ability>& h) { return !h; });
  for (auto& h : it->second) out.push_back(h.Get());
  return out;
}

template <class Fn>
void Ability::ForEachOnSide(const Ability& ability, Fn&& fn) {
  const Troop* mine = ability.Owner();
  if (!mine) return;
  auto& table = SharedTable();
  auto it = table.find(ability.ClassName());
  if (it == table.end()) return;
  for (auto& h : it->second) {
    Ability* other = h.Get();
    if (!other) continue;
    const Troop* theirs = other->Owner();
    if (theirs && theirs->TeamIndex() == mine->TeamIndex() && !fn(*other)) return;
  }
}

void Ability::StartCooldownCounter(Ability* ability) {
  if (!ability) return;
  // Set directly because an ability that is not shared has no table entry, so the walk below would
  // miss it.
  ability->cooldownCounterdown = ability->cooldown;
  // The whole side waits out the caster's cool-down, whatever its own template says.
  ForEachOnSide(*ability, [ability](Ability& other) {
    other.cooldownCounterdown = ability->cooldown;
    return true;
  });
}

void Ability::SyncCooldownCounter(Ability* ability) {
  if (!ability) return;
  ForEachOnSide(*ability, [ability](Ability& other) {
    // Copies from the earliest registered ability on the side and stops there, so a newcomer,
    // listed last, takes over a count already running.
    ability->cooldownCounterdown = other.cooldownCounterdown;
    return false;
  });
}
