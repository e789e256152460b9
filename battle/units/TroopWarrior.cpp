/*
 * Keeps a troop around a stored post and direction. OnApplyBehaviour prepares the state on a
 * change of behaviour (the post, the roaming budget, needSteadyPosition), and the Do methods then
 * use it up on each update. Followers on patrol mostly run the defence code, while leaders take
 * their goal from the army state and the grid. A leader in defence with no enemy in attack range
 * goes back to patrol.
 */
#include "battle/units/TroopWarrior.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TroopWarrior, "TroopWarrior");

using engine::Vector3;

namespace {
engine::RandomStream& Sim() { return engine::Random::Simulation(); }
}  // namespace

void TroopWarrior::Fields(engine::FieldVisitor& v) {
  Troop::Fields(v);
  v("sortingOrder", sortingOrder);
}

void TroopWarrior::OnEnable() {
  Troop::OnEnable();
  // The place and facing at enable time serve as the post until SetDefensePosition or a switch to
  // patrol moves it.
  defensePosition = transform()->position();
  defenseDirection = transform()->forward();
  formationGrid_ = nullptr;
  // Called only to fill the cache; if the grid is not there yet, later calls try again.
  FormationGrid();
  if (engine::GameObject* weapon = weaponGo.Get()) weapon->SetActive(true);
}

void TroopWarrior::OnDisable() {
  Troop::OnDisable();
  needSteadyPosition = false;
  maxRoammingDur = 0.0f;
  maxDistAllow = 0.0f;
  lastSyncedArmyState = -1;
}

IFormationGrid* TroopWarrior::FormationGrid() {
  if (!formationGrid_) {
    if (TeamManager* team = BattlefieldController::GetTeamManager(TeamIndex()))
      if (IFormationGrid* grid = team->FormationGrid()) formationGrid_ = dynamic_cast<engine::Behaviour*>(grid);
  }
  return dynamic_cast<IFormationGrid*>(formationGrid_.Get());
}

void TroopWarrior::FreshRoamingBudget() {
  // A draw of 0.5 gives 6 seconds and half the sight range.
  maxRoammingDur = 2.0f + Sim().value() * 8.0f;
  maxDistAllow = Sim().value() * runtimeBattleStats.sightRange;
}

void TroopWarrior::OnApplyBehaviour(TroopBehaviours prevBehaviour, TroopBehaviours nextBehaviour) {
  Troop::OnApplyBehaviour(prevBehaviour, nextBehaviour);
  const bool fallBack = nextBehaviour == TroopBehaviours::Evade || nextBehaviour == TroopBehaviours::Defense;
  if (isLeader) {
    cdMoveWandering = 0.0f;
    // A leader that chose to stand its ground keeps attacking while it sees an enemy.
    if (prevBehaviour == TroopBehaviours::Attack && !canMoveToCastle && fallBack && NearestEnemyInSightRange()) {
      SetCurrentBehaviour(TroopBehaviours::Attack);
      return;
    }
  }
  switch (behaviour) {
    // Patrol moves the post to where the warrior stands now, so a later return leads here and not
    // to the old place.
    case TroopBehaviours::Patrol: defensePosition = transform()->position(); break;
    case TroopBehaviours::Defense:
      if (Castle* castle = MainCastle()) {
        const float apart = 2.0f * (castle->ColliderRadius() + ColliderRadius());
        // With radii of 3 and 0.5 the limit is 7. A warrior at least that far from its castle, and
        // alive for a second or more, first walks back to its post; any other gets a fresh budget
        // and may fight at once.
        if (livingTimeElapsed >= 1.0f && Vector3::Distance(Position(), castle->Position()) >= apart) {
          needSteadyPosition = true;
          return;
        }
        FreshRoamingBudget();
        needSteadyPosition = false;
      }
      break;
    default: break;
  }
}

void TroopWarrior::DoDefenceBehaviour(float deltaTime) {
  if (needSteadyPosition) {
    // The turn starts only after the walk has arrived, and the flag clears when both are done.
    // Until then this method answers no enemy.
    if (MoveToPosition(defensePosition, 0.0f) && LookToDirection(defenseDirection, 0.0f)) needSteadyPosition = false;
    return;
  }
  if (isLeader && !NearestEnemyInAtkRange()) {
    SetCurrentBehaviour(TroopBehaviours::Patrol);
    return;
  }
  const float away = Vector3::Distance(Position(), defensePosition);
  // The budget runs only beyond the allowed distance. With 4 allowed and the warrior 8 away, it
  // drains 2 seconds per second, so 6 seconds last 3. The floor of 1 keeps a tiny or zero
  // allowance from blowing up the division.
  if (maxRoammingDur > 0.0f && away > maxDistAllow) {
    // The farther away, the faster the budget drains.
    maxRoammingDur -= away / std::max(1.0f, maxDistAllow) * deltaTime;
    if (maxRoammingDur <= 0.0f) {
      // The walk back begins on the next call. The new budget is drawn now, ready for when the
      // post is reached.
      needSteadyPosition = true;
      FreshRoamingBudget();
    }
  }
  if (!DoAttackNearestEnemy(deltaTime)) {
    if (MoveToPosition(defensePosition, 0.0f)) LookToDirection(defenseDirection, 0.0f);
  }
}

void TroopWarrior::DoPatrolBehaviour(float deltaTime) {
  if (isLeader) {
    DoPatrolLeaderBehaviour(deltaTime);
    return;
  }
  Castle* castle = MainCastle();
  DynamicUnit* enemy = NearestEnemyInSightRange();
  // An enemy farther from the castle than the post, and out of attack range, is only watched. With
  // the post 30 from the castle, an enemy at 40 is faced, while one at 20 has got past the post
  // and goes to the defence code.
  if (castle && enemy &&
      Vector3::Distance(enemy->Position(), castle->Position()) > Vector3::Distance(defensePosition, castle->Position()) &&
      Vector3::Distance(enemy->Position(), Position()) > runtimeBattleStats.attackRange) {
    LookToDirection(enemy->Position() - Position(), 0.0f);
    return;
  }
  DoDefenceBehaviour(deltaTime);
}

void TroopWarrior::DoPatrolLeaderBehaviour(float deltaTime) {
  IFormationGrid* grid = FormationGrid();
  if (!grid) return;
  TeamManager* team = BattlefieldController::GetTeamManager(TeamIndex());
  const ArmyState state = team ? team->CurrentArmyState() : ArmyState::Defense;
  // A new army state restarts the wander countdown from a random value, once per change.
  if (static_cast<int>(state) != lastSyncedArmyState) {
    lastSyncedArmyState = static_cast<int>(state);
    cdMoveWandering = Sim().value();
  }
  const float sight = runtimeBattleStats.sightRange;
  engine::Transform* gridTransform = grid->InstanceTransform();
  const Vector3 gridPos = gridTransform ? gridTransform->position() : Position();
  switch (state) {
    case ArmyState::Attack:
      if (!DoAttackNearestEnemy(deltaTime)) {
        if (TeamManager* enemySide = BattlefieldController::GetTeamEnemyManager(TeamIndex()))
          MoveWandering(deltaTime, enemySide->transform()->position(), sight);
      }
      return;
    case ArmyState::Defense:
      // In Defense a fight holds the leader only within 25 of the grid; beyond that the same call
      // goes on to the move below and draws it back. In Entrench a fight holds it at any distance.
      if (DoAttackNearestEnemy(deltaTime) && Vector3::Distance(Position(), gridPos) <= 25.0f) return;
      break;
    case ArmyState::Entrench:
      if (DoAttackNearestEnemy(deltaTime)) return;
      break;
  }
  // The holding place lies one bounds z from the grid along the team's direction.
  const Vector3 hold = gridPos + BattlefieldController::TeamDirection(TeamIndex()) * grid->FormationBounds().size().z;
  MoveWandering(deltaTime, hold, sight);
  if (team && Vector3::Distance(Position(), MoveDestination()) <= moveStoppingDist)
    LookToDirection(team->transform()->forward(), 0.0f);
}

void TroopWarrior::DoAttackBehaviour(float deltaTime) {
  if (DoAttackNearestEnemy(deltaTime)) return;
  // Posts on either side of the middle (x = 0) facing the enemy: the goal lies 25 past the middle.
  const Vector3 goal = defensePosition + defenseDirection * (std::fabs(defensePosition.x) + 25.0f);
  const float sight = runtimeBattleStats.sightRange;
  // Out of sight range of the goal the warrior marches straight at it; once within, it wanders
  // around it over half that range.
  if (Vector3::Distance(Position(), goal) > sight) {
    MoveToPosition(goal, 0.0f);
  } else {
    MoveWandering(deltaTime, goal, sight * 0.5f);
  }
}
