/*
 * Runs a projectile's flight frame by frame and hands over to an impact phase at the end. Enabling
 * records the launch point and, without a target object, picks a landing point; updates then move
 * the projectile until it is within 0.1 of the target. The next update fires the impact effect and
 * callback and stores an offset, which later updates use to keep it attached. Disabling clears the
 * callbacks and the target point, so they belong to one flight only.
 */
#include "battle/ui/ProjectileFXBehaviour.h"

#include "battle/ui/VisualFXManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(ProjectileFXBehaviour, "ProjectileFXBehaviour");

using engine::Vector3;

void ProjectileFXBehaviour::Fields(engine::FieldVisitor& v) {
  VisualFXBehaviour::Fields(v);
  v("speed", speed);
  v("curveHeightAdd", curveHeightAdd);
  v("vfxMuzzle", vfxMuzzle);
  v("vfxImpact", vfxImpact);
  v("isLinear", isLinear);
}

void ProjectileFXBehaviour::OnCreated() {
  VisualFXBehaviour::OnCreated();
  // A non-looping projectile would count its lifetime down from launch and never report arrival.
  isLoop = true;
}

void ProjectileFXBehaviour::OnEnable() {
  VisualFXBehaviour::OnEnable();
  arrived_ = false;
  engine::Transform* t = transform();
  launchPos = samplePos = t->position();
  lastDeltaPos = Vector3::zero();
  if (!vfxMuzzle.empty()) {
    if (VisualFXManager* fx = VisualFXManager::Instance()) fx->SpawnVisualFX(vfxMuzzle, nullptr, t->position(), t->rotation());
  }
  // Without a target object this overwrites targetPosition, so a point chosen by the caller has to
  // be set after enabling.
  if (!targetObject) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(t->position(), t->forward(), hit)) {
      targetPosition = hit.point;
    } else {
      targetPosition = t->position() + t->forward() * 10.0f;
      // Where it lands without a target is presentation only.
      if (targetPosition.y < 0.0f) targetPosition.y = engine::Random::Cosmetic().value() - 0.5f;
    }
  }
}

void ProjectileFXBehaviour::OnDisable() {
  VisualFXBehaviour::OnDisable();
  CbOnReachTarget = nullptr;
  CbOnStep = nullptr;
  targetPosition = Vector3::zero();
}

void ProjectileFXBehaviour::FollowTargetObject() {
  if (engine::Transform* target = targetObject.Get()) targetPosition = target->position();
}

void ProjectileFXBehaviour::DoUpdate(float deltaTime) {
  // The base update may end this effect, so the handle and the active state are checked before any
  // member is used again.
  engine::Handle<ProjectileFXBehaviour> self(this);
  VisualFXBehaviour::DoUpdate(deltaTime);
  if (!self || !gameObject()->activeInHierarchy()) return;
  engine::Transform* t = transform();

  // Distance is taken from the displaced position, so a height curve has to return to about zero
  // at fraction 1 for the flight to end.
  if (!arrived_ && Vector3::Distance(t->position(), targetPosition) > 0.1f) {
    Vector3 before = t->position();
    Vector3 next;
    if (isLinear) {
      next = Vector3::MoveTowards(before, targetPosition, speed * deltaTime);
      lastDeltaPos = (before - targetPosition).normalized() * (speed * deltaTime);
      t->SetPosition(next);
    } else {
      samplePos = Vector3::MoveTowards(samplePos, targetPosition, speed * deltaTime);
      // Measured anew each step because the target may move. With 10 units in total and a curve
      // value of 0.2 at half way, the projectile is lifted 2 units. A zero-length flight counts as
      // fully flown, which avoids dividing by zero.
      float total = Vector3::Distance(launchPos, targetPosition);
      float flown = total > 0.0f ? Vector3::Distance(launchPos, samplePos) / total : 1.0f;
      next = samplePos + Vector3::up() * (curveHeightAdd.Evaluate(flown) * total);
      Vector3 step = next - before;
      t->SetPosition(next);
      if (step.magnitude() > engine::Mathf::Epsilon) {
        t->SetRotation(engine::Quaternion::LookRotation(step));
        lastDeltaPos = step;
      }
    }
    if (CbOnStep) CbOnStep(next);
    return;
  }

  if (!arrived_) {
    arrived_ = true;
    // A projectile stopped in flight (its target died) arrives silently.
    if (!isStopped) {
      Stop();
      if (!vfxImpact.empty()) {
        if (VisualFXManager* fx = VisualFXManager::Instance()) {
          engine::Quaternion facing =
              lastDeltaPos == Vector3::zero() ? t->rotation() : engine::Quaternion::LookRotation(lastDeltaPos);
          fx->SpawnVisualFX(vfxImpact, nullptr, t->position(), facing);
        }
      }
      // Called through a copy because the callback may disable this projectile, and OnDisable
      // empties the member.
      PointCallback reach = CbOnReachTarget;
      if (reach) reach(t->position());
      if (!self || !gameObject()->activeInHierarchy()) return;
    }
    if (engine::Transform* target = targetObject.Get()) {
      // The position offset stays in world axes while the rotation is relative to the target. A
      // turning target therefore turns the projectile in place without swinging it around.
      lastOffsetPos = t->position() - target->position();
      lastOffsetRot = engine::Quaternion::Inverse(target->rotation()) * t->rotation();
    }
    return;
  }

  if (isStopped) {
    if (engine::Transform* target = targetObject.Get()) {
      t->SetPosition(target->position() + lastOffsetPos);
      t->SetRotation(target->rotation() * lastOffsetRot);
    }
  }
}
