#pragma once
// Delayed calls on a scene component in game time, keyed by a name the caller gives the action.
// A delay that is not positive runs the action at once (a negative one is logged first).
#include <functional>
#include <string_view>

#include "engine/core/Component.h"

class InvokeUtility {
 public:
  static void Invoke(engine::Behaviour* component, std::string_view method, std::function<void()> action, float time);
  // After `time` and then every `repeatRate` seconds; a `repeatRate` that is not positive runs once at once.
  static void InvokeRepeating(engine::Behaviour* component, std::string_view method, std::function<void()> action,
                              float time, float repeatRate);
  static void CancelInvoke(engine::Behaviour* component);
  static void CancelInvoke(engine::Behaviour* component, std::string_view method);
};
