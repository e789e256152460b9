/*
 * Boils down what the troop sees around it to a few figures and chooses its place from them.
 * DoUpdate refreshes the figures after the base update when ScanNeighborsInSightFrequency returns
 * true, and the defence and patrol behaviours read them until the next refresh. Patrol splits by
 * side: the player's team follows its army state, while the other side reacts to the allies and
 * enemies in sight. Defence drops back to patrol when support is thin, and the other side's patrol
 * switches to defence under matching limits.
 */
#include "battle/units/TroopGod.h"

#include <algorithm>

#include "battle/BattlefieldController.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TroopGod, "TroopGod");

using engine::Vector3;

void TroopGod::OnEnable() {
  Troop::OnEnable();
  formationGrid_ = nullptr;
  // Looked up once per enable and held as a Behaviour handle, which FormationGrid() casts back.
  // With no team or grid the handle stays null and DoPatrolBehaviour does nothing.
  if (TeamManager* team = BattlefieldController::GetTeamManager(TeamIndex()))
    if (IFormationGrid* grid = team->FormationGrid()) formationGrid_ = dynamic_cast<engine::Behaviour*>(grid);
}

void TroopGod::OnDisable() {
  Troop::OnDisable();
  formationGrid_ = nullptr;
  weaknessAlly = nullptr;
  lastSyncedArmyState = -1;
}

IFormationGrid* TroopGod::FormationGrid() const { return dynamic_cast<IFormationGrid*>(formationGrid_.Get()); }

void TroopGod::DoUpdate(float deltaTime) {
  // The base update can end with this object gone or inactive, so the handle is checked before any
  // member is used again.
  engine::Handle<TroopGod> self(this);
  Troop::DoUpdate(deltaTime);
  if (!self || !gameObject()->activeInHierarchy() || isSelectedByController) return;
  if (ScanNeighborsInSightFrequency(deltaTime)) StatisticsNeighbors();
}

void TroopGod::StatisticsNeighbors() {
  // The chosen ally carries over from one refresh to the next, until it stops being valid for
  // attack or a troop with a lower ratio is seen.
  if (Troop* w = weaknessAlly.Get(); w && !w->IsThisValidForAttack()) weaknessAlly = nullptr;
  // Both sums start at 1, so with nothing dealt or taken the quotient is 1 and not 0/0. Dealing
  // 299 and taking 99 gives 300 / 100 = 3.
  float dealt = 1.0f, taken = 1.0f;
  int strength = 0, n = 0;
  Vector3 sum;
  for (DynamicUnit* u : AllAlliesInSight()) {
    strength += u->EstimatedStrength();
    dealt += u->AllDamageDealed();
    taken += u->AllDamageTaken();
    auto* troop = dynamic_cast<Troop*>(u);
    if (!troop || troop == this) continue;
    Troop* weakest = weaknessAlly.Get();
    // Hit points per point of strength: 300 at strength 600 (0.5) counts as weaker than 80 at
    // strength 100 (0.8).
    auto ratio = [](const Troop* t) { return t->RuntimeBattleStats().hitPoint / static_cast<float>(t->EstimatedStrength()); };
    if (!weakest || ratio(weakest) > ratio(troop)) weaknessAlly = troop;
    if (n == 0) sum = Vector3::zero();
    sum = sum + troop->Position();
    ++n;
  }
  // The god itself and all heights are left out. With no other troop in sight the previous average
  // stays.
  if (n > 0) alliesTroopAvgPos = Vector3(sum.x / static_cast<float>(n), 0.0f, sum.z / static_cast<float>(n));
  // Kept at 1 or more because DoDefenceBehaviour divides by the enemies' figure.
  alliesStrength = std::max(1, strength);
  alliesDmgAdvantage = dealt / taken;

  dealt = taken = 1.0f;
  strength = 0;
  for (DynamicUnit* u : AllEnemiesInSight()) {
    strength += u->EstimatedStrength();
    dealt += u->AllDamageDealed();
    taken += u->AllDamageTaken();
  }
  enemiesStrength = std::max(1, strength);
  enemiesDmgAdvantage = dealt / taken;
}

void TroopGod::OnApplyBehaviour(TroopBehaviours prevBehaviour, TroopBehaviours nextBehaviour) {
  Troop::OnApplyBehaviour(prevBehaviour, nextBehaviour);
  cdMoveWandering = 0.0f;
}

void TroopGod::DoDefenceBehaviour(float deltaTime) {
  Troop* weakest = weaknessAlly.Get();
  // Any one of these ends the defence; a strength of exactly 1600 is already too little.
  // OtherSidePatrol enters defence only when none of them holds, so the two behaviours do not flip
  // back and forth on the same figures.
  if (static_cast<int>(AllAlliesInSight().size()) < kMinAlliesToDefend || alliesStrength <= kMinStrengthToDefend ||
      (weakest && weakest->CurrentBehaviour() != TroopBehaviours::Defense)) {
    SetCurrentBehaviour(TroopBehaviours::Patrol);
    return;
  }
  // The enemies win the exchange by more than the allies outnumber them (a whole-number ratio).
  const int outnumber = alliesStrength / enemiesStrength;
  // Allies 5000 against enemies 2000 outnumber them by 2. If the advantages are 1.5 for the
  // enemies and 0.6 for the allies, 1.5 / 0.6 = 2.5 exceeds 2 and the god attacks.
  if (enemiesStrength > alliesStrength || enemiesDmgAdvantage / alliesDmgAdvantage > static_cast<float>(outnumber)) {
    DoAttackNearestEnemy(deltaTime);
    return;
  }
  const float sight = runtimeBattleStats.sightRange;
  if (DynamicUnit* enemy = NearestEnemyInSightRange()) {
    MoveWandering(deltaTime, Position(), sight);
    if (Standing()) LookToDirection(enemy->Position() - Position(), 0.0f);
    return;
  }
  IFormationGrid* grid = FormationGrid();
  if (!grid || !grid->ArrangeForLeader(this)) MoveWandering(deltaTime, Position(), sight);
}

void TroopGod::DoPatrolBehaviour(float deltaTime) {
  IFormationGrid* grid = FormationGrid();
  if (!grid) return;
  if (TeamIndex() == BattlefieldController::PLAYER_TEAM) {
    PlayerPatrol(deltaTime, grid);
  } else {
    OtherSidePatrol(deltaTime, grid);
  }
}

void TroopGod::PlayerPatrol(float deltaTime, IFormationGrid* grid) {
  TeamManager* team = BattlefieldController::GetTeamManager(TeamIndex());
  const ArmyState state = team ? team->CurrentArmyState() : ArmyState::Defense;
  // Each change of army state replaces the wander countdown with a random value once. OnDisable
  // puts back -1, so the first patrol after enabling syncs again.
  if (static_cast<int>(state) != lastSyncedArmyState) {
    lastSyncedArmyState = static_cast<int>(state);
    cdMoveWandering = engine::Random::Simulation().value();
  }
  const float sight = runtimeBattleStats.sightRange;
  engine::Transform* gridTransform = grid->InstanceTransform();
  const Vector3 gridPos = gridTransform ? gridTransform->position() : Position();
  if (state == ArmyState::Attack) {
    if (!DoAttackNearestEnemy(deltaTime))
      if (TeamManager* enemySide = BattlefieldController::GetTeamEnemyManager(TeamIndex()))
        MoveWandering(deltaTime, enemySide->transform()->position(), sight);
    return;
  }
  // A walking god looks for enemies only once it stops.
  const bool moving = currentState == TroopState::Move;
  // While moving, the short circuit skips the attack call. A god that is moving or fighting is
  // left alone only near its anchor: the grid in Defense, the average ally position otherwise.
  // Farther out it goes on to the formation code below, even in a fight.
  if (moving || DoAttackNearestEnemy(deltaTime)) {
    const bool near = state == ArmyState::Defense ? Vector3::Distance(Position(), gridPos) <= 25.0f
                                                  : Vector3::Distance(Position(), alliesTroopAvgPos) <= 10.0f;
    if (near) return;
  }
  if (grid->ArrangeForLeader(this)) return;
  // Used when the grid gives no place: one bounds z away from the grid along the fixed right axis.
  // TroopWarrior uses TeamDirection for this, as its leaders serve either side.
  const Vector3 hold = gridPos + Vector3::right() * grid->FormationBounds().size().z;
  MoveWandering(deltaTime, hold, sight);
  if (team && Vector3::Distance(Position(), MoveDestination()) <= moveStoppingDist)
    LookToDirection(team->transform()->forward(), 0.0f);
}

void TroopGod::OtherSidePatrol(float deltaTime, IFormationGrid* grid) {
  const int allies = static_cast<int>(AllAlliesInSight().size());
  const float sight = runtimeBattleStats.sightRange;
  engine::Transform* gridTransform = grid->InstanceTransform();
  const Vector3 gridPos = gridTransform ? gridTransform->position() : Position();
  // Taken from the current position on each call, so the goal draws nearer to the grid as the god
  // advances.
  const Vector3 midGrid = (Position() + gridPos) * 0.5f;
  Troop* weakest = weaknessAlly.Get();
  if (NearestEnemyInSightRange()) {
    // The count includes the god, so 2 means one companion at least.
    if (allies >= 2) {
      DoAttackNearestEnemy(deltaTime);
    } else if (weakest && weakest->IsAlive()) {
      MoveWandering(deltaTime, alliesTroopAvgPos, sight);
    } else {
      MoveWandering(deltaTime, midGrid, sight);
    }
    return;
  }
  if (allies >= 2 && weakest) {
    // Aims midway between the ally's place and its destination, which keeps the god on the ally's
    // path.
    MoveWandering(deltaTime, (weakest->Position() + weakest->MoveDestination()) * 0.5f, sight);
    if (allies < kMinAlliesToDefend) {
      if (Standing()) LookToDirection(weakest->Position() - Position(), 0.0f);
    } else if (weakest->CurrentBehaviour() == TroopBehaviours::Defense && alliesStrength > kMinStrengthToDefend) {
      SetCurrentBehaviour(TroopBehaviours::Defense);
    } else if (Standing() && gridTransform) {
      LookToDirection(gridTransform->forward(), 0.0f);
    }
    return;
  }
  MoveWandering(deltaTime, midGrid, sight);
}
