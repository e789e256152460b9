/*
 * Runs a supply trip: find a dead deer, cast spell 0 beside it, then walk the meat to the castle.
 * holdingFoods steers the trip: at zero DoDefenceBehaviour heads for the deer, above zero it heads
 * for the castle, and movement is halved. The handover itself happens in DoUpdate or
 * OnEnteredSafeCastle, both through the castle's TakeManufacturedFood. SetTransportState and
 * FollowHands only keep the look in step with the load.
 */
#include "battle/units/TroopHunter.h"

#include <utility>

#include "battle/managers/Castle.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/DeadDeer.h"
#include "core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/UnitSprite.h"
#include "engine/io/Resources.h"

ENGINE_REGISTER_COMPONENT(TroopHunter, "TroopHunter");

using engine::Vector3;

namespace {
// The art shows the meat in the hands whenever the meat piece is shown: every moving and standing state
// (the blend and the injured ones too, whose clips stay) takes a carrying pose.
constexpr std::pair<const char*, const char*> kCarryPoses[] = {
    {"Walk", TroopHunter::kCarryPose},     {"WalkOrRun", TroopHunter::kCarryPose},
    {"Run", TroopHunter::kCarryPose},      {"WalkInjured", TroopHunter::kCarryPose},
    {"Idle", TroopHunter::kCarryIdlePose}, {"IdleInjured", TroopHunter::kCarryIdlePose},
};
}  // namespace

void TroopHunter::Fields(engine::FieldVisitor& v) {
  Troop::Fields(v);
  v("clipTransportMeat", clipTransportMeat);
  v("clipIdleWithMeat", clipIdleWithMeat);
  v("meatPiece", meatPiece);
  v("meatOffsetPos", meatOffsetPos);
  v("meatOffsetRot", meatOffsetRot);
}

void TroopHunter::PreloadKind(std::vector<std::string>& summoned) const {
  Troop::PreloadKind(summoned);
  // SetTransportState loads the same paths later. An empty path is allowed and means the normal
  // clip is used while carrying.
  for (const std::string* path : {&clipTransportMeat, &clipIdleWithMeat})
    if (!path->empty()) engine::Resources::Load<engine::AnimationClip>(*path);
}

void TroopHunter::OnCreated() {
  Troop::OnCreated();
  lHand = FindBone("LeftHand");
  rHand = FindBone("RightHand");
}

void TroopHunter::OnDisable() {
  Troop::OnDisable();
  // Puts the normal poses and clips back, so a hunter enabled again does not start out in the
  // carrying look.
  SetTransportState(false);
  // Meat carried by a dying hunter is lost.
  holdingFoods = 0.0f;
}

float TroopHunter::CalculateCurrentMoveSpeed() {
  float speed = Troop::CalculateCurrentMoveSpeed();
  if (holdingFoods > 0.0f) {
    speed *= 0.5f;
    // The halved value is stored as well as returned, so movementSpeed agrees with the result: 4
    // becomes 2 in both.
    movementSpeed = speed;
  }
  return speed;
}

void TroopHunter::DoUpdate(float deltaTime) {
  engine::Handle<TroopHunter> self(this);
  Troop::DoUpdate(deltaTime);
  if (!self || !gameObject()->activeInHierarchy()) return;
  if (holdingFoods > 0.0f) {
    Castle* castle = MainCastle();
    // With radii of 3 and 0.5 the meat is handed over within 3.75. DoDefenceBehaviour asks to come
    // within 3.5, so the extra 0.25 covers a stop slightly short of that.
    if (castle && castle->IsAlive() &&
        Vector3::Distance(Position(), castle->Position()) <= castle->ColliderRadius() + ColliderRadius() + 0.25f)
      castle->TakeManufacturedFood(this);
  }
  const bool busy = currentState == TroopState::Skill || currentState == TroopState::Attack;
  // Worked out after the handover, so a load emptied there hides the meat in the same update.
  // During a skill or an attack the meat is put away but holdingFoods stays.
  SetTransportState(holdingFoods > 0.0f && !busy);
  FollowHands(deltaTime);
}

void TroopHunter::SetTransportState(bool isTransporting) {
  // DoUpdate calls this every time, so the work below is done only on a change.
  if (transporting_ == isTransporting) return;
  transporting_ = isTransporting;
  if (engine::GameObject* meat = meatPiece.Get()) meat->SetActive(isTransporting);
  for (auto* art : gameObject()->GetComponentsInChildren<engine::UnitSprite>(true)) {
    for (const auto& [state, pose] : kCarryPoses) {
      if (isTransporting) {
        art->SetPoseOverride(state, pose);
      } else {
        art->RemovePoseOverride(state);
      }
    }
  }
  engine::Animator* animator = Animator();
  // The meat piece and the art poses are already switched here; without an animator only the clip
  // swap is skipped.
  if (!animator) return;
  auto load = [](const std::string& path) -> const engine::AnimationClip* {
    return path.empty() ? nullptr : engine::Resources::Load<engine::AnimationClip>(path);
  };
  // Without a carrying clip the normal one stays in use. If that path is empty too, the override
  // is set to null.
  const std::string& walk = isTransporting && !clipTransportMeat.empty() ? clipTransportMeat : animationSet.clipWalk;
  const std::string& idle = isTransporting && !clipIdleWithMeat.empty() ? clipIdleWithMeat : animationSet.clipIdle;
  animator->SetOverride("Walk", load(walk));
  animator->SetOverride("Idle", load(idle));
}

void TroopHunter::FollowHands(float deltaTime) {
  engine::GameObject* meat = meatPiece.Get();
  engine::Transform* l = lHand.Get();
  engine::Transform* r = rHand.Get();
  if (!meat || !meat->activeSelf() || !l || !r) return;
  Vector3 across = l->position() - r->position();
  // The meat faces from the right hand to the left. When the hands coincide there is no direction
  // to look along, so the body's rotation stands in.
  engine::Quaternion facing = across == Vector3::zero() ? transform()->rotation() : engine::Quaternion::LookRotation(across);
  engine::Quaternion q = facing * engine::Quaternion::Euler(meatOffsetRot);
  Vector3 target = (l->position() + r->position()) * 0.5f + facing * meatOffsetPos;
  // Covers a share of the remaining gap per update: 0.02 s moves it by 0.2 of the way, and from
  // 0.1 s up it lands on the target.
  const float f = engine::Mathf::Clamp01(deltaTime * 10.0f);
  engine::Transform* t = meat->transform();
  t->SetPosition(Vector3::Lerp(t->position(), target, f));
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), q, f));
}

void TroopHunter::DoDefenceBehaviour(float deltaTime) {
  Unit* target = OnWorkingTarget();
  if (!target) {
    // A deer found here is acted on from the next call; if none is found, the search repeats then.
    if (UnitManager* manager = UnitManager::Instance()) SetOnWorkingTarget(manager->FindDeadDeer(this, -1.0f));
    return;
  }
  if (holdingFoods <= 0.0f) {
    // The spell is cast only once MoveToPosition returns true.
    if (MoveToPosition(target->Position(), target->ColliderRadius())) CastSpell(0);
    return;
  }
  Castle* castle = MainCastle();
  if (castle && castle->IsAlive()) {
    MoveToPosition(castle->Position(), castle->ColliderRadius() + ColliderRadius());
    return;
  }
  DynamicUnit* enemy = NearestEnemyInSightRange();
  // Reached with meat in hand but no living castle. The hunter fights only if the nearest enemy is
  // also its last attacker, and otherwise wanders where it is.
  if (enemy && enemy == LastAttackerEnemy()) {
    DoAttackNearestEnemy(deltaTime);
  } else {
    MoveWandering(deltaTime, Position(), runtimeBattleStats.sightRange);
  }
}

void TroopHunter::OnEnteredSafeCastle() {
  if (holdingFoods <= 0.0f) return;
  if (Castle* castle = MainCastle()) castle->TakeManufacturedFood(this);
}
