/*
 * Stores a talent's level under its cap and looks up the owning unit afresh on each call.
 */
#include "abilities/Talent.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(Talent, "Talent");

void Talent::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("upgradeLimit", upgradeLimit);
}

// Only the top is bounded: with upgradeLimit 5, 8 becomes 5 and -1 stays -1.
void Talent::SetLevel(int value) { level = std::min(value, upgradeLimit); }

Unit* Talent::Owner() const { return GetComponent<Unit>(); }
