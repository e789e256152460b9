/*
 * Fills the menu's line-up from the save and steers the camera along it. StartLineUp spawns one
 * entry per unit record, and the highlight index then picks both the unit reported through the
 * callback and the viewpoint LateUpdate moves towards. Changing a set can replace an entry, but
 * its index stays, so positions, records and spawned units must keep the same order.
 */
#include "screens/character/HighlightingCamera.h"

#include <algorithm>
#include <string>

#include "battle/managers/Castle.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "core/Log.h"
#include "core/screens/PanelController.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "liveops/EventService.h"
#include "screens/character/PanelCharView.h"

ENGINE_REGISTER_COMPONENT(HighlightingCamera, "HighlightingCamera");

namespace {
constexpr uint8_t kPlayerTeam = 1;
}

void HighlightingCamera::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("camera", camera);
  v("unitPositions", unitPositions);
  v("invisibleOverlay", invisibleOverlay);
  v("smoothSpeed", smoothSpeed);
  v("hightlightIndex", hightlightIndex);
}

void HighlightingCamera::Start() { StartCoroutine(StartLineUp()); }

// Drops the callback so that nothing captured by the listener outlives the line-up.
void HighlightingCamera::OnDestroy() { CbOnChangedHighlightUnit = nullptr; }

engine::Transform* HighlightingCamera::GetParentOfPos(int index) const {
  if (index < 0 || index >= PositionCount()) return nullptr;
  engine::Transform* pos = unitPositions[static_cast<size_t>(index)].Get();
  return pos ? pos->parent() : nullptr;
}

// Null for −1 (nothing highlighted), for a place whose spawn failed and for a unit that is gone,
// so callers must test the result.
DynamicUnit* HighlightingCamera::UnitAt(int index) const {
  if (index < 0 || index >= UnitCount()) return nullptr;
  return spawnedUnits[static_cast<size_t>(index)].Get();
}

int HighlightingCamera::IndexOfUnit(const DynamicUnit* unit) const {
  if (!unit) return -1;
  for (int i = 0; i < UnitCount(); ++i)
    if (spawnedUnits[static_cast<size_t>(i)].Get() == unit) return i;
  return -1;
}

void HighlightingCamera::SetHighlightingUnitIndex(int value) {
  // With 7 positions a request for 9 becomes 6; with no positions the upper bound is −1 and the
  // result is always −1.
  value = std::clamp(value, -1, PositionCount() - 1);
  if (value == hightlightIndex) return;
  // Stored before the callback, so a listener that asks for the highlighted unit gets the new one.
  // Clearing to −1 tells nobody.
  hightlightIndex = value;
  if (value >= 0 && CbOnChangedHighlightUnit) CbOnChangedHighlightUnit(UnitAt(value));
}

DynamicUnit* HighlightingCamera::HighlightingUnit() const { return UnitAt(hightlightIndex); }

void HighlightingCamera::SetHighlightingUnit(DynamicUnit* unit) {
  if (!unit) {
    hightlightIndex = -1;
    return;
  }
  SetHighlightingUnitIndex(IndexOfUnit(unit));
}

void HighlightingCamera::RevertLeftUnit() {
  // A set previewed in the character view comes off the troop being left.
  if (PanelCharView* view = PanelCharView::Instance()) view->ReturnSelectedUnitArtifactEquip();
}

void HighlightingCamera::Next() {
  // Has to come before the index moves: the move calls the view back, and its selection then
  // points to the next unit.
  RevertLeftUnit();
  const int last = PositionCount() - 1;
  // Wraps round: with 7 positions 6 goes to 0, and −1 goes to 0 as well.
  SetHighlightingUnitIndex(hightlightIndex >= last ? 0 : hightlightIndex + 1);
}

void HighlightingCamera::Prev() {
  RevertLeftUnit();
  const int last = PositionCount() - 1;
  // Both 0 and −1 go to the last position.
  SetHighlightingUnitIndex(hightlightIndex <= 0 ? last : hightlightIndex - 1);
}

// Uses one index for the position and the save record; callers pass none below zero. Returns null
// when the unit manager, the position or the record is missing.
Troop* HighlightingCamera::SpawnTroopAt(int index, const std::string& templateName) {
  UnitManager* units = UnitManager::Instance();
  engine::Transform* pos = index < PositionCount() ? unitPositions[static_cast<size_t>(index)].Get() : nullptr;
  std::vector<UnitRoammingData>* records = DataUtility::RoammingData().units ? &*DataUtility::RoammingData().units : nullptr;
  if (!units || !pos || !records || index >= static_cast<int>(records->size())) return nullptr;
  const UnitRoammingData& record = (*records)[static_cast<size_t>(index)];
  // The costume comes from the save even when the template was chosen for a previewed set; the
  // view dresses the troop afterwards.
  return units->SpawnTroop(templateName, kPlayerTeam, pos->position(), pos->rotation(), {}, record.EquipedCostume(),
                           nullptr, 0.0f, true, false, 0, nullptr, false, 0.0f);
}

// Spawns at position 0, whatever the template, and hands over the whole list of unit records.
DynamicUnit* HighlightingCamera::SpawnHorse(const std::string& templateName) {
  UnitManager* units = UnitManager::Instance();
  engine::Transform* pos = PositionCount() > 0 ? unitPositions[0].Get() : nullptr;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (!units || !pos || !save.units) return nullptr;
  return units->SpawnTavrinHorse(kPlayerTeam, pos->position(), pos->rotation(), *save.units, 0, nullptr, templateName, 0);
}

engine::Routine HighlightingCamera::StartLineUp() {
  if (engine::Camera* cam = camera.Get()) {
    engine::Transform* t = cam->transform();
    t->SetLocalEulerAngles({-5.0f, 0.0f, 0.0f});
    // Taken after the tilt, so the tilted pose is the one LateUpdate returns to when nothing is
    // highlighted.
    defaultPos = t->position();
    defaultRot = t->rotation();
    defaultFOV = cam->fieldOfView;
  }
  PanelController* panels = PanelController::Instance();
  // Off by default; a troop about to be released turns it on again below.
  if (panels) panels->SetCanShowEffectUnlockTroop(false);

  PlayerRoammingData& save = DataUtility::RoammingData();
  const size_t count = save.units ? save.units->size() : 0;
  for (size_t i = 0; i < count; ++i) {
    UnitRoammingData& record = (*save.units)[i];
    if (i == 0) {
      spawnedUnits.emplace_back(SpawnHorse(record.GetPrefabNameHourse(record.EquipedCostume())));
      continue;
    }
    Troop* troop = SpawnTroopAt(static_cast<int>(i), record.PrefabName());
    // A failed spawn is stored as an empty handle too; skipping it would shift every later unit
    // away from its record and position.
    spawnedUnits.emplace_back(troop);
    if (!troop) continue;
    if (!record.isUnlocked) {
      troop->TakeStatus(nullptr, TroopStatus::Stoned, engine::Mathf::Infinity);
    } else if (save.lastUnitsReleased &&
               std::find(save.lastUnitsReleased->begin(), save.lastUnitsReleased->end(), static_cast<int>(i)) !=
                   save.lastUnitsReleased->end()) {
      if (panels) panels->SetCanShowEffectUnlockTroop(true);
      // Passes a handle, not a pointer, because the troop may be gone before the wait ends.
      StartCoroutine(DelayedRelease(engine::Handle<Troop>(troop), static_cast<int>(i), kReleaseDelay));
    }
  }

  co_await engine::WaitSeconds(5.0);
  EventService* events = EventService::Current();
  if (events && events->IsOpenEvent(EventType::Chrismas)) {
    if (VisualFXManager* fx = VisualFXManager::Instance()) {
      const engine::Quaternion down = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
      const float day = static_cast<float>(ConfigConstants::TimeDaySeconds);
      fx->SpawnVisualFX("PolygonSnowGroundGusts", nullptr, {0, 0, 0}, down, day);
      fx->SpawnVisualFX("PolygonSnow_mainmenu", nullptr, {0, 5, 0}, down, day);
    }
  }
}

// With a time of 2 the stone status is given 2.125 seconds, the effect comes at 2 and the overlay
// goes off at 3.
engine::Routine HighlightingCamera::DelayedRelease(engine::Handle<Troop> troop, int index, float time) {
  if (!troop) co_return;
  // The guide's note for the archers belongs to a tutorial step not in the game yet.
  if (engine::GameObject* overlay = invisibleOverlay.Get()) overlay->SetActive(true);
  Log::Info("Delayed release " + troop->gameObject()->name);
  // The extra eighth of a second keeps the troop stone until the effect has started.
  troop->TakeStatus(nullptr, TroopStatus::Stoned, time + 0.125f);
  co_await engine::WaitSeconds(time);
  if (Troop* t = troop.Get())
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX("ReleaseStonnedTroop", nullptr, t->Position(), engine::Quaternion());
  co_await engine::WaitSeconds(1.0);
  PlayerRoammingData& save = DataUtility::RoammingData();
  // The index leaves the saved list only once the release has been shown, and the save is
  // requested straight after.
  if (save.lastUnitsReleased) std::erase(*save.lastUnitsReleased, index);
  DataUtility::RequestSaveRoamingData(true);
  if (engine::GameObject* overlay = invisibleOverlay.Get()) overlay->SetActive(false);
}

Troop* HighlightingCamera::RefreshSpawnUnit(Troop* unit, TroopClothSets troopCloth) {
  const int index = IndexOfUnit(unit);
  if (!unit || index < 0) return unit;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (!save.units || index >= static_cast<int>(save.units->size())) return unit;
  const std::string name = (*save.units)[static_cast<size_t>(index)].GetPrefabName(troopCloth);
  // The object's name is compared with the template's, so a set that shares the current template
  // keeps the troop and costs no spawn.
  if (name == unit->gameObject()->name) return unit;
  // A priest's summoned clubmen go with it; summoning is not part of the game yet.
  unit->SetActive(false);
  Troop* troop = SpawnTroopAt(index, name);
  // The new troop takes over the same place, so its index still finds its record; the old one is
  // only deactivated.
  spawnedUnits[static_cast<size_t>(index)] = troop;
  if (troop) troop->SetCooldownAbilitiesReady();
  return troop;
}

DynamicUnit* HighlightingCamera::RefreshSpawnUnitHourse(DynamicUnit* unit, int hourseCloth) {
  if (!unit) return unit;
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (!save.units || save.units->empty()) return unit;
  // The passed unit serves only as a null check; the horse that is hidden and replaced is entry 0.
  DynamicUnit* horse = SpawnHorse((*save.units)[0].GetPrefabNameHourse(hourseCloth));
  if (DynamicUnit* old = UnitAt(0)) old->SetActive(false);
  if (spawnedUnits.empty()) spawnedUnits.emplace_back(horse);
  else spawnedUnits[0] = horse;
  return horse;
}

void HighlightingCamera::LateUpdate() {
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  engine::Vector3 targetPos = defaultPos;
  engine::Quaternion targetRot = defaultRot;
  float targetFov = defaultFOV;
  if (hightlightIndex >= 0 && hightlightIndex < PositionCount()) {
    engine::Transform* pos = unitPositions[static_cast<size_t>(hightlightIndex)].Get();
    // The first child of a position is the camera's viewpoint; a position without children serves
    // as the viewpoint itself.
    engine::Transform* view = pos && pos->childCount() > 0 ? pos->GetChild(0) : pos;
    if (view) {
      targetPos = view->position();
      targetRot = view->rotation();
    }
    targetFov = kHighlightFieldOfView;
  }
  // At 0.016 seconds and speed 7 the camera covers about 0.11 of the remaining way, so it slows
  // down as it nears. The clamp makes a frame longer than 1/7 second land on the target instead of
  // passing it.
  const float k = std::clamp(static_cast<float>(engine::Time::deltaTime()) * smoothSpeed, 0.0f, 1.0f);
  engine::Transform* t = cam->transform();
  t->SetPosition(engine::Vector3::Lerp(t->position(), targetPos, k));
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), targetRot, k));
  cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, targetFov, k);
}
