/*
 * Gates a troop's casts by cool-down and range, and keeps the abilities that act one at a time in
 * step across a team. Awake files such an ability in a process-wide table keyed by class name;
 * starting or syncing a count-down walks that class's list and considers just the entries whose
 * owner has the same team index. Dead entries are purged at registration and lookup, so nothing
 * has to unregister.
 */
#include "abilities/Ability.h"

#include <typeinfo>

#include "battle/units/Troop.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Ability, "Ability");

void Ability::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("passive", passive);
  v("speedScale", speedScale);
  v("performClip", performClip);
  v("iconHUD", iconHUD);
  v("cooldown", cooldown);
  v("castRange", castRange);
  v("justOneAtSameTime", justOneAtSameTime);
}

void Ability::Awake() { RegisterShared(); }

// The wait is a tenth of cooldown: with cooldown 30, a cast passes once more than 3 seconds lie
// behind timeCastSkill. This test does not read cooldownCounterdown.
bool Ability::CanCastSkill(float now) { return cooldown == 0.0f || now - timeCastSkill > cooldown / 10.0f; }

float Ability::CastRange() const {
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

std::map<std::string, std::vector<engine::Handle<Ability>>>& Ability::SharedTable() {
  // Process-wide and never destroyed: abilities of every scene register here.
  static auto* table = new std::map<std::string, std::vector<engine::Handle<Ability>>>();
  return *table;
}

std::string Ability::ClassName() const {
  const char* registered = TypeName();
  if (registered && *registered) return registered;
  return typeid(*this).name();
}

void Ability::RegisterShared() {
  if (!justOneAtSameTime) return;
  auto& list = SharedTable()[ClassName()];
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
  // Purging first means the raw pointers returned are not null; use them at once, as they do not
  // follow an ability's destruction.
  std::erase_if(it->second, [](const engine::Handle<Ability>& h) { return !h; });
  for (auto& h : it->second) out.push_back(h.Get());
  return out;
}

void Ability::StartCooldownCounter(Ability* ability) {
  if (!ability) return;
  // Set before the team walk, because an ability without an owner, or one kept out of the table,
  // would otherwise get no count-down.
  ability->cooldownCounterdown = ability->cooldown;
  Troop* mine = ability->Owner();
  if (!mine) return;
  for (Ability* other : SharedAbilities(ability->ClassName())) {
    Troop* theirs = other->Owner();
    if (theirs && theirs->TeamIndex() == mine->TeamIndex()) other->cooldownCounterdown = other->cooldown;
  }
}

void Ability::SyncCooldownCounter(Ability* ability) {
  if (!ability) return;
  Troop* mine = ability->Owner();
  if (!mine) return;
  for (Ability* other : SharedAbilities(ability->ClassName())) {
    Troop* theirs = other->Owner();
    if (theirs && theirs->TeamIndex() == mine->TeamIndex()) {
      ability->cooldownCounterdown = other->cooldownCounterdown;
      return;
    }
  }
}
