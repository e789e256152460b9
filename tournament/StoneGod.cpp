#include "tournament/StoneGod.h"

#include <limits>

#include "battle/units/TroopStatus.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(StoneGod, "StoneGod");

void StoneGod::OnBorn() {
  TakeStatus(nullptr, TroopStatus::Stoned, std::numeric_limits<float>::infinity());
  if (engine::Animator* a = gameObject()->GetComponentInChildren<engine::Animator>()) a->speed = 0.0f;
}
