#pragma once
// Components that want a clip's events or its root motion derive from this and sit on the same
// object as the Animator. Events arrive by name once per crossing, in time order, during the
// Animators phase; root motion follows the events of the same step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AnimationClip;

// Borrowed for the call: the strings belong to the clip and its controller.
struct AnimationEventArgs {
  const std::string& stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  const AnimationClip* clip = nullptr;
  const std::string& state;  // the state that played the clip
  int eventId = -1;          // AnimationEventId of the event's name (-1: past the known names)
};

class AnimationEventReceiver : public Behaviour {
 public:
  virtual void OnAnimationEvent(const std::string& /*name*/, const AnimationEventArgs& /*args*/) {}
  // World-space motion of the step (clip root motion turned by the object's rotation), every step
  // with a positive frame time.
  virtual void OnAnimatorMove(Vector3 /*deltaPosition*/, Quaternion /*deltaRotation*/) {}

  // Addresses the receiver's callbacks read first (its owner's state, say): the animators' walk asks the
  // cache for them a few animators early. Used only as addresses, never read through.
  void SetStepHints(const void* first, const void* second) {
    hints_[0] = first;
    hints_[1] = second;
  }
  void PrefetchHints() const { __builtin_prefetch(&hints_); }
  void PrefetchStepHints() const {
    __builtin_prefetch(hints_[0]);
    __builtin_prefetch(hints_[1]);
  }

 private:
  const void* hints_[2] = {nullptr, nullptr};
};

}  // namespace engine
