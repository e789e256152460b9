#include "battle/units/AnimationEventListener.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AnimationEventListener, "AnimationEventListener");

void AnimationEventListener::Awake() { Animator(); }

void AnimationEventListener::OnDestroy() { ClearCallbacks(); }

engine::Animator* AnimationEventListener::Animator() const {
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_.Get();
}

void AnimationEventListener::ClearCallbacks() {
  CallbackOnActionTrigging = nullptr;
  CallbackOnEffectTrigging = nullptr;
  CallbackOnStepGrounded = nullptr;
  CallbackOnFalldownLanding = nullptr;
  CallbackChangeStateWeapon = nullptr;
  CallbackOnAnimatorMove = nullptr;
}

void AnimationEventListener::OnAnimationEvent(const std::string& name, const engine::AnimationEventArgs&) {
  if (name == "Shoot" || name == "Hit" || name == "ActivateEffect" || name == "ActivateCharacterEffect" ||
      name == "ActivateCharacterEffect2" || name == "Land") {
    if (CallbackOnActionTrigging) CallbackOnActionTrigging();
  } else if (name == "ActivateAdditionalEffect") {
    if (CallbackOnEffectTrigging) CallbackOnEffectTrigging();
  } else if (name == "FootL" || name == "FootR") {
    if (CallbackOnStepGrounded) CallbackOnStepGrounded(name == "FootL" ? 0 : 1);
  } else if (name == "FalldownLanding") {
    if (CallbackOnFalldownLanding) CallbackOnFalldownLanding();
  } else if (name == "ShowWeapon" || name == "HideWeapon") {
    if (CallbackChangeStateWeapon) CallbackChangeStateWeapon(name == "ShowWeapon");
  }
}

void AnimationEventListener::OnAnimatorMove(engine::Vector3 deltaPosition, engine::Quaternion deltaRotation) {
  if (CallbackOnAnimatorMove) CallbackOnAnimatorMove(deltaPosition, deltaRotation);
}
