#pragma once
// The fog of war of a tournament battle, as far as the battle calls it: a scene object that keeps the
// player's troops visible and the opponent's (and every effect) under the fog. Only a tournament map
// holds one; elsewhere Instance() is none and the callers skip it. The fog line itself comes with the
// tournament.
#include <vector>

#include "core/UnloadableSingleton.h"

class Troop;
class VisualFXBehaviour;

class FogOfWar : public UnloadableSingleton<FogOfWar> {
 public:
  // Team 1 joins the visible list, any other team the invisible one.
  void RegisterTroop(Troop* troop, int teamIndex);
  void DeregisterTroop(Troop* troop, int teamIndex);
  void RegisterInvisibleVFX(VisualFXBehaviour* vfx);
  // A book or artifact effect of the player's side: it stays visible through the fog.
  void RegisterMagicbookArtifactVFX(VisualFXBehaviour* vfx);
  size_t VisibleEffectCount() const { return Live(visibleEffects_); }

  size_t VisibleCount() const { return Live(visible_); }
  size_t InvisibleCount() const { return Live(invisible_); }
  size_t EffectCount() const { return Live(effects_); }

 private:
  template <class T>
  static size_t Live(const std::vector<engine::Handle<T>>& list) {
    size_t n = 0;
    for (const auto& h : list) n += h ? 1 : 0;
    return n;
  }
  std::vector<engine::Handle<Troop>> visible_;
  std::vector<engine::Handle<Troop>> invisible_;
  std::vector<engine::Handle<VisualFXBehaviour>> effects_;
  std::vector<engine::Handle<VisualFXBehaviour>> visibleEffects_;
};
