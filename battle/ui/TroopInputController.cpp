/*
 * Turns the first touch into a tap or a drag, and a tap into a selected troop or a ground
 * callback. Update tracks the touch first, then drops a selection that is no longer valid or
 * refreshes its health bars. Selecting a troop installs a keyed damage listener that leads to
 * OnDealtDamage, and dropping it removes that listener, stops the aura and picks the behaviour the
 * troop continues with. Both selections are held as handles, so each use has to allow for a unit
 * that is gone. SetSelectionUnit does not drop an earlier selection, which is why Tap clears
 * first.
 */
#include "battle/ui/TroopInputController.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "abilities/TroopClothSet.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/TroopWarrior.h"
#include "core/EffectNameConstants.h"
#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(TroopInputController, "TroopInputController");

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kInputKillReportKey = "TroopInputController";

// The %g format keeps log lines short: 3 prints as "3", where std::to_string would give
// "3.000000". It rounds to six significant digits.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

const char* BehaviourName(TroopBehaviours b) {
  switch (b) {
    case TroopBehaviours::Passive: return "Passive";
    case TroopBehaviours::Evade: return "Evade";
    case TroopBehaviours::Defense: return "Defense";
    case TroopBehaviours::Attack: return "Attack";
    case TroopBehaviours::Patrol: return "Patrol";
  }
  // Reached for a value outside the listed names, which is possible because ClearCurrentSelection
  // computes one behaviour by a numeric cast.
  return "Passive";
}

// A missing team counts as defending, so callers need no separate null case.
ArmyState StateOf(TeamManager* team) { return team ? team->CurrentArmyState() : ArmyState::Defense; }
}  // namespace

void TroopInputController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("slingCamera", slingCamera);
  v("mouseDistanceBreakThreshold", mouseDistanceBreakThreshold);
  v("mouseEnsureRadius", mouseEnsureRadius);
  v("targetTeamInBuild", targetTeamInBuild);
}

void TroopInputController::Start() {
  SlingCamera* sling = Sling();
  // Prefers the sling camera's own camera. Tap tries the main camera again if this handle is empty
  // by then.
  mainCamera = sling && sling->Cam() ? sling->Cam() : engine::Camera::main();
}

SlingCamera* TroopInputController::Sling() const {
  if (SlingCamera* s = slingCamera.Get()) return s;
  return SlingCamera::Instance();
}

Troop* TroopInputController::SelectedTroop() const { return selectedTroop_.Get(); }
DynamicUnit* TroopInputController::SelectedUnit() const { return selectedUnit_.Get(); }

// ---------------------------------------------------------------------------------------------------
// Per frame

void TroopInputController::Update() {
  // Runs before the selection is read, so a unit picked by this frame's tap is checked and gets
  // its health bar in the same frame.
  TrackTap();
  DynamicUnit* unit = selectedUnit_.Get();
  if (!unit) return;
  if (!unit->IsThisValidForAttack()) {
    ClearCurrentSelection();
    return;
  }
  RefreshHealthBars();
}

void TroopInputController::RefreshHealthBars() {
  DynamicUnit* unit = selectedUnit_.Get();
  BattleHUDManager* hud = BattleHUDManager::Instance();
  if (!unit || !hud) return;
  hud->PoolHealthBar(unit);
  // The selected unit's bar is requested every frame, but the enemy search is limited to one per
  // kEnemyBarRefresh: after a search at 10.0 s the next comes at 10.25 s or later.
  const float now = static_cast<float>(engine::Time::time());
  if (now < nextTimeUpdateEnemyHB) return;
  nextTimeUpdateEnemyHB = now + kEnemyBarRefresh;
  if (DynamicUnit* enemy = unit->NearestEnemyInAtkRange()) hud->PoolHealthBar(enemy);
}

void TroopInputController::TrackTap() {
  using engine::Input;
  if (Input::touchCount() <= 0) return;
  const engine::Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      lastMousePosDown = {touch.position.x, touch.position.y, 0.0f};
      isDragBreaked = false;
      break;
    case engine::TouchPhase::Moved:
      // Once set, the flag lasts until the next Began, so moving back to the start does not turn a
      // drag into a tap again. With the default threshold of 30, a move from (100, 100) to (118,
      // 124) covers exactly 30 pixels and already counts as a drag.
      if (!isDragBreaked &&
          Vector2::Distance({lastMousePosDown.x, lastMousePosDown.y}, touch.position) >= mouseDistanceBreakThreshold)
        isDragBreaked = true;
      break;
    case engine::TouchPhase::Ended:
      if (!isDragBreaked) Tap(touch.position);
      break;
    default: break;
  }
}

void TroopInputController::Tap(Vector2 at) {
  if (SlingCamera* sling = Sling()) {
    // A tap counts only when the topmost panel is the one carrying OverlayPanel. With another
    // panel on top, or none reported, it is ignored and the selection stays. Without a sling
    // camera this test is skipped.
    engine::GameObject* top = sling->OnTopUIPanel();
    if (!top || !top->GetComponent<OverlayPanel>()) return;
  }
  // Happens before the rays are cast, so a tap that hits nothing still drops the selection.
  ClearCurrentSelection();
  engine::Camera* cam = mainCamera.Get();
  if (!cam) cam = engine::Camera::main();
  if (!cam) return;

  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float pw = static_cast<float>(cam->pixelWidth()), ph = static_cast<float>(cam->pixelHeight());
  std::vector<Troop*> candidates;
  std::vector<Vector3> ground;
  for (int i = 0; i < kRayCount; ++i) {
    const float angle = static_cast<float>(i) * 45.0f * engine::Mathf::Deg2Rad;
    // The rays form a ring and none goes through the touch point itself. The radius is a fraction
    // of each axis, so on a 1920 by 1080 screen 0.02 spans 38.4 pixels across and 21.6 up.
    // Dividing by the screen size and multiplying by the camera's pixel size allows for the two
    // being different.
    const Vector2 viewport{std::cos(angle) * mouseEnsureRadius + at.x / w, std::sin(angle) * mouseEnsureRadius + at.y / h};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({viewport.x * pw, viewport.y * ph}), hit)) continue;
    engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!go) continue;
    // Several rays can hit the same troop and add it repeatedly, which does no harm because only
    // the first entry is used.
    if (Troop* troop = go->GetComponent<Troop>();
        troop && troop->IsThisValidForAttack() && troop->TeamIndex() == targetTeamInBuild)
      candidates.push_back(troop);
    if (go->isStatic) ground.push_back(hit.point);
  }
  // The winner is the first hit in ray order, starting at angle 0, not the troop nearest to the
  // finger. Ground is reported only when no troop is selected.
  if (!candidates.empty() && candidates.front()->TeamIndex() == 1) {
    SetSelectionUnit(candidates.front());
  } else if (!ground.empty() && CbOnTappedGround) {
    CbOnTappedGround(ground.front());
  }
}

// ---------------------------------------------------------------------------------------------------
// Selection

void TroopInputController::SetSelectionUnit(DynamicUnit* unit) {
  if (!unit) return;
  selectedUnit_ = unit;
  // Camera focus, the move order and kill reports apply to troops only; another kind of unit gets
  // just the aura and the log line.
  if (auto* troop = dynamic_cast<Troop*>(unit)) {
    selectedTroop_ = troop;
    if (SlingCamera* sling = Sling()) sling->SetFocusingTroop(troop);
    // Makes the troop's present position its destination, replacing the place it was heading for.
    troop->SetMoveDestination(troop->Position());
    engine::Handle<TroopInputController> self = this;
    engine::Handle<Troop> dealer = troop;
    // Removing the key first keeps a single listener when the same troop is selected again;
    // otherwise a kill could be reported twice.
    troop->CbOnDealedDamage.Remove(kInputKillReportKey);
    troop->CbOnDealedDamage.Add(kInputKillReportKey, [self, dealer](Unit* victim, float) {
      TroopInputController* me = self.Get();
      // A troop replaced without ClearCurrentSelection still has its listener, and this comparison
      // ignores its hits.
      if (me && dealer && me->selectedTroop_.Get() == dealer.Get()) me->OnDealtDamage(victim);
    });
  }
  if (VisualFXManager* fx = VisualFXManager::Instance()) {
    selectionFxInstance = fx->SpawnVisualFX(EffectNameConstants::SelectionBuffAura, unit->transform(), unit->Position(),
                                            engine::Quaternion::identity());
  }
  std::string line = "InputController picked unit ";
  line.append(unit->gameObject()->name)
      .append(" Strength : ")
      .append(std::to_string(unit->EstimatedStrength()))
      .append(" DealedDmg / TakenDmg: ")
      .append(Number(unit->AllDamageDealed()))
      .append(" / ")
      .append(Number(unit->AllDamageTaken()));
  Log::Info(line);
}

void TroopInputController::ClearCurrentSelection() {
  DynamicUnit* unit = selectedUnit_.Get();
  Troop* troop = selectedTroop_.Get();
  // Either handle may have gone empty on its own, so the clean-up goes on if one of them is still
  // set. The unselect callback can therefore receive a null unit.
  if (!unit && !troop) return;
  if (VisualFXBehaviour* aura = selectionFxInstance.Get()) aura->Stop();
  selectionFxInstance = nullptr;
  if (CbOnSelectOrUnselect) CbOnSelectOrUnselect(unit, false);
  if (unit) {
    unit->SetMoveDirection(Vector3::zero());
    unit->SetIsSelectedByController(false);
  }
  selectedUnit_ = nullptr;
  if (!troop) {
    selectedTroop_ = nullptr;
    return;
  }

  TeamManager* player = BattlefieldController::PlayerTeamManager();
  const ArmyState playerState = StateOf(player);
  // Patrol is the default, and it stays for a hunter with nothing to gather and for a troop that
  // is neither hunter nor warrior.
  TroopBehaviours next = TroopBehaviours::Patrol;
  auto* hunter = dynamic_cast<TroopHunter*>(troop);
  auto* warrior = dynamic_cast<TroopWarrior*>(troop);
  UnitManager* units = UnitManager::Instance();
  // A hunter that carries food or has a dead deer within sight range gets Defense instead.
  if (hunter && (hunter->HoldingFoods() > 0.0f ||
                 (units && units->FindDeadDeer(hunter, hunter->RuntimeBattleStats().sightRange)))) {
    next = TroopBehaviours::Defense;
  } else {
    if (warrior && warrior->TeamIndex() == 1 && warrior->IsThisValidForAttack() &&
        (playerState == ArmyState::Defense || playerState == ArmyState::Entrench))
      warrior->RemoveTarget();
    if (warrior) {
      if (Castle* castle = warrior->MainCastle()) {
        if (playerState == ArmyState::Defense) {
          next = TroopBehaviours::Patrol;
        } else {
          const ArmyState own = StateOf(BattlefieldController::GetTeamManager(warrior->TeamIndex()));
          // Maps army states to behaviours by number, one higher: state 2 becomes behaviour 3.
          // Reordering or extending either enumeration breaks this. The player's state chooses the
          // branch, but the warrior's own team supplies the value.
          next = static_cast<TroopBehaviours>(static_cast<int>(own) + 1);
        }
        IFormationGrid* grid = castle->FormationGrid();
        // A warrior released inside the formation area while the player defends makes the team
        // work out its warriors' defence positions again.
        if (playerState == ArmyState::Defense && player && grid && grid->FormationBounds().Contains(warrior->Position()))
          player->RefreshWarriorsDefPos();
      }
      // Tested last so that an enamel style overrides the choice made from the army state, even
      // for a warrior without a castle.
      if (auto* set = warrior->gameObject()->GetComponent<TroopClothSet>();
          set && set->enamelStyle != TroopEnamelStyle::None)
        next = TroopBehaviours::Attack;
    }
  }
  troop->SetCurrentBehaviour(next);

  troop->CbOnDealedDamage.Remove(kInputKillReportKey);
  if (SlingCamera* sling = Sling()) sling->SetFocusingTroop(nullptr);
  std::string line = "InputController dropped ";
  line.append(troop->Name()).append(" behaviour ").append(BehaviourName(troop->CurrentBehaviour()));
  Log::Info(line);
  selectedTroop_ = nullptr;
}

void TroopInputController::OnDealtDamage(Unit* victim) {
  Troop* troop = selectedTroop_.Get();
  // The listener fires for every hit, so hits that leave the victim alive are filtered out here.
  if (!troop || !victim || victim->IsAlive()) return;
  std::string line = troop->Name();
  line.append(" <color=#ff0000>killed</color> ").append(victim->gameObject()->name);
  Log::Info(line);
  // Runs before lastKiller_ is updated, so this callback still reads the previous killer, while
  // listeners of the event below read the new one.
  if (CbOnKillAnVictim) CbOnKillAnVictim(victim);
  lastKiller_ = troop->Name();
  // The payload is stored as a Troop*, and std::any_cast must ask for exactly that type, not a
  // base or derived pointer.
  EventDispatcher::Instance().PostEvent(victim, EventID::TroopSelectedKill, std::any(troop));
}
