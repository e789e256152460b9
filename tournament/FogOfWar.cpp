/*
 * Sorts troops by team and effects by side into lists of handles, listing an object once however
 * often it is registered.
 */
#include "tournament/FogOfWar.h"

#include <algorithm>

#include "battle/ui/VisualFXBehaviour.h"
#include "battle/units/Troop.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FogOfWar, "FogOfWar");

void FogOfWar::RegisterTroop(Troop* troop, int teamIndex) {
  if (!troop) return;
  auto& list = teamIndex == 1 ? visible_ : invisible_;
  const engine::Handle<Troop> h(troop);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

// Pass the team the troop was registered with, since only that team's list is searched. Handles
// whose troop is gone are dropped on the way.
void FogOfWar::DeregisterTroop(Troop* troop, int teamIndex) {
  auto& list = teamIndex == 1 ? visible_ : invisible_;
  std::erase_if(list, [troop](const engine::Handle<Troop>& h) { return !h || h.Get() == troop; });
}

void FogOfWar::RegisterInvisibleVFX(VisualFXBehaviour* vfx) {
  if (!vfx) return;
  const engine::Handle<VisualFXBehaviour> h(vfx);
  if (std::find(effects_.begin(), effects_.end(), h) == effects_.end()) effects_.push_back(h);
}

void FogOfWar::RegisterMagicbookArtifactVFX(VisualFXBehaviour* vfx) {
  if (!vfx) return;
  const engine::Handle<VisualFXBehaviour> h(vfx);
  // An effect first registered under the fog moves over, so it is not counted in both lists.
  std::erase_if(effects_, [&h](const engine::Handle<VisualFXBehaviour>& e) { return !e || e == h; });
  if (std::find(visibleEffects_.begin(), visibleEffects_.end(), h) == visibleEffects_.end()) visibleEffects_.push_back(h);
}
