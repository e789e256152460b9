#include "abilities/kinds/Hunting.h"

#include "battle/managers/UnitManager.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/TroopHunter.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Hunting, "Hunting");

void Hunting::Fields(engine::FieldVisitor& v) {
  Ability::Fields(v);
  v("foodPerSecondByLevel", foodPerSecondByLevel);
  v("bonusFoodPerSecond", bonusFoodPerSecond);
}

void Hunting::OnDisable() {
  Ability::OnDisable();
  // Talents add their rate again at the next spawn.
  bonusFoodPerSecond = 0.0f;
}

float Hunting::FoodPerSecond() const {
  if (level_ >= 0 && static_cast<size_t>(level_) < foodPerSecondByLevel.size())
    return foodPerSecondByLevel[static_cast<size_t>(level_)];
  return kDefaultFoodPerSecond;
}

bool Hunting::CheckIsReady() {
  auto* hunter = dynamic_cast<TroopHunter*>(Owner());
  return hunter && hunter->HoldingFoods() <= 0.0f;
}

Unit* Hunting::DetermineTarget() {
  UnitManager* manager = UnitManager::Instance();
  return manager && Owner() ? manager->AnyDeadDeerBeside(Owner()) : nullptr;
}

void Hunting::OnStart() { deer_ = dynamic_cast<DeadDeer*>(DetermineTarget()); }

void Hunting::OnUpdate(float deltaTime) {
  auto* hunter = dynamic_cast<TroopHunter*>(Owner());
  DeadDeer* deer = deer_.Get();
  if (!hunter || !deer || !deer->IsAlive()) return;
  const float amount = (FoodPerSecond() + bonusFoodPerSecond) * deltaTime;
  hunter->SetHoldingFoods(hunter->HoldingFoods() + amount);
  deer->TakeDamage(hunter, amount, 0.0f, false);
}

void Hunting::OnEnd() {
  deer_ = nullptr;
  // A hunter going back to its pool keeps the behaviour its own clean-up gave it.
  if (disabling_) return;
  auto* hunter = dynamic_cast<TroopHunter*>(Owner());
  if (hunter && hunter->HoldingFoods() > 0.0f && hunter->CurrentBehaviour() != TroopBehaviours::Evade)
    hunter->SetCurrentBehaviour(TroopBehaviours::Defense);
}
