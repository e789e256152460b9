#pragma once
// Shorthand for a component posting with itself as sender.
#include <any>

#include "core/EventDispatcher.h"

class EventDispatcherExtension {
 public:
  static void PostEvent(engine::Component* component, EventID id, const std::any& param = {}) {
    EventDispatcher::Instance().PostEvent(component, id, param);
  }
};
