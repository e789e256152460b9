/*
 * Checks the component and action first, then either hands the named action to the component's
 * timer or runs it before returning, which leaves nothing to cancel.
 */
#include "core/InvokeUtility.h"

#include <string>

#include "core/Log.h"
#include "engine/core/NumberText.h"

namespace {

// Calling an empty std::function would throw, so a missing action is logged and dropped here.
bool Check(engine::Behaviour* component, const std::function<void()>& action) {
  if (component && action) return true;
  Log::Error("[Invoke] Component or action null");
  return false;
}

void RunNow(const std::function<void()>& action, float delay) {
  if (delay < 0.0f) Log::Error("[Invoke] time < 0: " + engine::NumberText(delay));
  action();
}

}  // namespace

void InvokeUtility::Invoke(engine::Behaviour* component, std::string_view method, std::function<void()> action,
                           float time) {
  if (!Check(component, action)) return;
  if (time > 0.0f) {
    component->Invoke(std::string(method), std::move(action), time);
    return;
  }
  RunNow(action, time);
}

void InvokeUtility::InvokeRepeating(engine::Behaviour* component, std::string_view method,
                                    std::function<void()> action, float time, float repeatRate) {
  if (!Check(component, action)) return;
  // The rate alone decides: with `time` 5 and `repeatRate` 0 the action runs once now, without the
  // five-second wait.
  if (repeatRate > 0.0f) {
    component->InvokeRepeating(std::string(method), std::move(action), time, repeatRate);
    return;
  }
  RunNow(action, repeatRate);
}

void InvokeUtility::CancelInvoke(engine::Behaviour* component) {
  if (component) component->CancelInvoke();
}

void InvokeUtility::CancelInvoke(engine::Behaviour* component, std::string_view method) {
  if (component) component->CancelInvoke(method);
}
