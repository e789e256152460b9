#pragma once
// The menu scene's line-up: builds the player's horse and one troop per class at the line-up positions
// when the scene starts (locked classes as stone, classes freed by the last victory released with an
// effect), and owns the camera that glides between the overview and the highlighted unit's viewpoint.
// Index i of the line-up is record i of the save's units (0 the horse).
#include <functional>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

class DynamicUnit;
class Troop;

class HighlightingCamera : public UnloadableSingleton<HighlightingCamera> {
 public:
  static constexpr float kHighlightFieldOfView = 20.0f;
  static constexpr float kReleaseDelay = 2.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  engine::Camera* Camera() const { return camera.Get(); }

  int HighlightingUnitIndex() const { return hightlightIndex; }
  // Clamped to −1 … positions − 1; an unchanged value does nothing; a unit index calls back.
  void SetHighlightingUnitIndex(int value);
  DynamicUnit* HighlightingUnit() const;
  void SetHighlightingUnit(DynamicUnit* unit);
  int IndexOfUnit(const DynamicUnit* unit) const;
  engine::Transform* GetParentOfPos(int index) const;
  void Next();
  void Prev();
  // The troop to show after a change of set: the same one when its template fits, else a new one.
  Troop* RefreshSpawnUnit(Troop* unit, TroopClothSets troopCloth);
  // The horse in another skin (an artifact id 78..81); always a new one.
  DynamicUnit* RefreshSpawnUnitHourse(DynamicUnit* unit, int hourseCloth);

  int UnitCount() const { return static_cast<int>(spawnedUnits.size()); }
  DynamicUnit* UnitAt(int index) const;
  int PositionCount() const { return static_cast<int>(unitPositions.size()); }

  engine::Handle<engine::Camera> camera;
  std::vector<engine::Handle<engine::Transform>> unitPositions;
  engine::Handle<engine::GameObject> invisibleOverlay;
  float smoothSpeed = 7.0f;

  std::function<void(DynamicUnit*)> CbOnChangedHighlightUnit;

 private:
  engine::Routine StartLineUp();
  engine::Routine DelayedRelease(engine::Handle<Troop> troop, int index, float time);
  Troop* SpawnTroopAt(int index, const std::string& templateName);
  DynamicUnit* SpawnHorse(const std::string& templateName);
  void RevertLeftUnit();

  int hightlightIndex = -1;
  engine::Vector3 defaultPos;
  engine::Quaternion defaultRot;
  float defaultFOV = 60.0f;
  std::vector<engine::Handle<DynamicUnit>> spawnedUnits;
};
