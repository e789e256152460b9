#pragma once
// The relay on a troop's body through which clip events and root motion reach the troop. Every event
// calls its callback when one is bound, else nothing; destroying the relay unbinds them all.
#include <functional>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
}

class AnimationEventListener : public engine::AnimationEventReceiver {
 public:
  AnimationEventListener() = default;
  AnimationEventListener(const AnimationEventListener&) = delete;
  AnimationEventListener& operator=(const AnimationEventListener&) = delete;

  void Awake() override;
  void OnDestroy() override;
  void OnAnimationEvent(const std::string& name, const engine::AnimationEventArgs& args) override;
  void OnAnimatorMove(engine::Vector3 deltaPosition, engine::Quaternion deltaRotation) override;

  engine::Animator* Animator() const;
  void ClearCallbacks();

  // "Shoot", "Hit", "ActivateEffect", "ActivateCharacterEffect", "ActivateCharacterEffect2", "Land".
  std::function<void()> CallbackOnActionTrigging;
  // "ActivateAdditionalEffect".
  std::function<void()> CallbackOnEffectTrigging;
  // "FootL" (0), "FootR" (1).
  std::function<void(int)> CallbackOnStepGrounded;
  // "FalldownLanding".
  std::function<void()> CallbackOnFalldownLanding;
  // "ShowWeapon" (true), "HideWeapon" (false).
  std::function<void(bool)> CallbackChangeStateWeapon;
  // The animator's root motion, every animated frame.
  std::function<void(engine::Vector3, engine::Quaternion)> CallbackOnAnimatorMove;

 private:
  mutable engine::Handle<engine::Animator> animator_;
};
