#pragma once
// Component types by name: prefab loading creates them, Instantiate clones them, the driver names them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Macros.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<Component> (*create)() = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

class ComponentRegistry {
 public:
  static bool Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  static const std::vector<ComponentType>& All();

  template <class T>
  static bool Add(const char* name) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      t.clone = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    }
    return Register(std::move(t));
  }
};

// Copies every declared field of `src` into `dst` (same type); used where a type cannot be copy-constructed.
void CopyDeclaredFields(Component& src, Component& dst);
// Clones through the registry: copy constructor when there is one, declared fields otherwise.
std::unique_ptr<Component> CloneComponent(const Component& src);

// Registers T under NAME; place once in T's .cpp file.
#define ENGINE_REGISTER_COMPONENT(T, NAME) \
  static const bool ENGINE_CONCAT(kComponentRegistered_, __COUNTER__) = ::engine::ComponentRegistry::Add<T>(NAME)

}  // namespace engine
