#include "abilities/kinds/Hunting.h"

#include "battle/managers/UnitManager.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/TroopHunter.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Hunting, "Hunting");

void Hunting::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("foodPerSec", foodPerSec);
  v("foodPerSecsLevels", foodPerSecsLevels);
}

void Hunting::Awake() {
  Ability::Awake();
  ownerFarmer = dynamic_cast<TroopHunter*>(Owner());
}

TroopHunter* Hunting::OwnerFarmer() const {
  // A copy can wake before its troop knows its owner: found again on first use then.
  if (!ownerFarmer) ownerFarmer = dynamic_cast<TroopHunter*>(Owner());
  return ownerFarmer.Get();
}

void Hunting::OnDisable() {
  Ability::OnDisable();
  // Talents add their rate again at the next spawn.
  bonusFoodPerSec = 0.0f;
}

void Hunting::Init(int skillLevel) { foodPerSec = GetValue(skillLevel, foodPerSecsLevels, foodPerSec); }

bool Hunting::CheckIsReady() {
  TroopHunter* hunter = OwnerFarmer();
  return hunter && hunter->HoldingFoods() <= 0.0f;
}

Unit* Hunting::DetermineTarget() {
  UnitManager* manager = UnitManager::Instance();
  return manager && Owner() ? manager->AnyDeadDeerBeside(Owner()) : nullptr;
}

void Hunting::OnStart() { deer_ = dynamic_cast<DeadDeer*>(DetermineTarget()); }

void Hunting::OnUpdate(float deltaTime) {
  TroopHunter* hunter = OwnerFarmer();
  DeadDeer* deer = deer_.Get();
  if (!hunter || !deer || !deer->IsAlive()) return;
  const float amount = (foodPerSec + bonusFoodPerSec) * deltaTime;
  hunter->SetHoldingFoods(hunter->HoldingFoods() + amount);
  deer->TakeDamage(hunter, amount, 0.0f, false);
}

void Hunting::OnEnd() {
  deer_ = nullptr;
  // A hunter going back to its pool keeps the behaviour its own clean-up gave it.
  if (disabling_) return;
  TroopHunter* hunter = OwnerFarmer();
  if (hunter && hunter->HoldingFoods() > 0.0f && hunter->CurrentBehaviour() != TroopBehaviours::Evade)
    hunter->SetCurrentBehaviour(TroopBehaviours::Defense);
}
