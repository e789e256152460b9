#pragma once
// The component lookups' type test. dynamic_cast compares type names as strings at every step, and a
// lookup tests every component of an object, so each asked type keeps a small table of the concrete
// types it has been tested against, keyed by their type_info address; the real cast runs only on a match
// that needs a pointer adjustment (an interface not derived from Component).
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    struct Slot {
      const std::type_info* type = nullptr;
      bool isA = false;
    };
    thread_local std::array<Slot, 64> table{};
    const std::type_info* type = &typeid(*c);
    Slot& slot = table[(reinterpret_cast<uintptr_t>(type) >> 4) & 63u];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
    if (!slot.isA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
}

template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine
