#include "tournament/StoneGod.h"

#include <limits>

#include "battle/units/TroopStatus.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(StoneGod, "StoneGod");

void StoneGod::OnBorn() {
  // The ordinary status rule, which this class otherwise refuses.
  TroopGod::TakeStatus(nullptr, TroopStatus::Stoned, std::numeric_limits<float>::max());
  if (engine::Animator* a = gameObject()->GetComponentInChildren<engine::Animator>()) a->speed = 0.0f;
}

bool StoneGod::TakeStatus(Troop* /*sender*/, TroopStatus /*status*/, float /*duration*/) { return true; }

void StoneGod::DoUpdate(float deltaTime) {
  // A felled statue still goes through the death and burial of every troop, or it would stand on
  // the field, dead, until its book's time ran out.
  if (!IsAlive()) TroopGod::DoUpdate(deltaTime);
}
