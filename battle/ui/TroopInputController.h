#pragma once
// Touch commands on the battlefield: a tap picks one of the player's troops around the finger (a ring
// of eight rays), selects it (aura, camera focus, stick steering) and a later tap, the drop button or
// the troop's death drops it again, handing it back a behaviour that fits its kind and the army
// state. Also keeps the health bars of the selected unit and of its nearest enemy shown, and reports
// the selected troop's kills.
#include <functional>
#include <string>

#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
class DynamicUnit;
class SlingCamera;
class Troop;
class Unit;
class VisualFXBehaviour;

class TroopInputController : public UnloadableSingleton<TroopInputController> {
 public:
  static constexpr float kEnemyBarRefresh = 0.25f;  // seconds of game time
  static constexpr int kRayCount = 8;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Selects a unit; an earlier selection is not dropped.
  void SetSelectionUnit(DynamicUnit* unit);
  // Drops the selection; nothing when none.
  void ClearCurrentSelection();

  Troop* SelectedTroop() const;
  DynamicUnit* SelectedUnit() const;
  const std::string& LastKiller() const { return lastKiller_; }
  bool IsDragBreaked() const { return isDragBreaked; }

  // Optional listeners.
  std::function<void(DynamicUnit*, bool)> CbOnSelectOrUnselect;
  std::function<void(engine::Vector3)> CbOnTappedGround;
  std::function<void(Unit*)> CbOnKillAnVictim;

  // Scene values.
  engine::Handle<SlingCamera> slingCamera;
  float mouseDistanceBreakThreshold = 30.0f;  // pixels
  float mouseEnsureRadius = 0.02f;            // viewport units
  int targetTeamInBuild = 1;

 private:
  void TrackTap();
  void Tap(engine::Vector2 at);
  void RefreshHealthBars();
  void OnDealtDamage(Unit* victim);
  SlingCamera* Sling() const;

  engine::Handle<DynamicUnit> selectedUnit_;
  engine::Handle<Troop> selectedTroop_;
  engine::Handle<VisualFXBehaviour> selectionFxInstance;
  engine::Handle<engine::Camera> mainCamera;
  engine::Vector3 lastMousePosDown;
  bool isDragBreaked = false;
  float nextTimeUpdateEnemyHB = 0.0f;
  std::string lastKiller_;
};
