#pragma once
// Field declarations of components. Each class declares its fields once in `Fields(FieldVisitor&)`;
// the same declaration loads prefabs, answers the driver's `get`, copies non-copyable components and
// remaps references when a tree is instantiated.
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/JsonMath.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsHandleVector : std::false_type {};
template <class T>
struct IsHandleVector<std::vector<Handle<T>>> : std::true_type {
  using element = T;
};

// How a reference field finds its target once the referenced object is known.
struct RefTarget {
  std::type_index type;  // GameObject, or a component type
  // The object to store for a referenced game object: itself or its component of the field's type.
  Object* (*fromGameObject)(GameObject*);
  bool (*accepts)(Object*);
};

template <class T>
RefTarget MakeRefTarget();

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class V>
  void operator()(const char* name, V& value) {
    if constexpr (IsHandle<V>::value) {
      VisitRef(name, value, MakeRefTarget<typename IsHandle<V>::element>());
    } else if constexpr (IsHandleVector<V>::value) {
      using E = typename IsHandleVector<V>::element;
      std::vector<HandleBase*> refs;
      refs.reserve(value.size());
      for (auto& h : value) refs.push_back(&h);
      RefListOps ops{&value, [](void* vec, size_t n) { static_cast<V*>(vec)->resize(n); },
                     [](void* vec, size_t i) -> HandleBase* { return &(*static_cast<V*>(vec))[i]; },
                     [](void* vec) { return static_cast<V*>(vec)->size(); }};
      VisitRefList(name, ops, MakeRefTarget<E>());
    } else if constexpr (std::is_same_v<V, float>) {
      VisitValue(name, &value, FloatOps());
    } else {
      VisitValue(name, &value, ValueOpsFor<V>());
    }
  }

  struct ValueOps {
    Json (*toJson)(const void*);
    void (*fromJson)(const Json&, void*);
    // Assigns one field of a live object to the same field of another of its type, no JSON between;
    // null for a value that cannot be assigned.
    void (*copy)(const void* from, void* to);
  };
  struct RefListOps {
    void* vec;
    void (*resize)(void*, size_t);
    HandleBase* (*at)(void*, size_t);
    size_t (*size)(void*);
  };

 protected:
  virtual void VisitValue(const char* name, void* value, const ValueOps& ops) = 0;
  virtual void VisitRef(const char* name, HandleBase& ref, const RefTarget& target) = 0;
  virtual void VisitRefList(const char* name, const RefListOps& list, const RefTarget& target) = 0;

 private:
  template <class V>
  static constexpr void (*CopyFor())(const void*, void*) {
    if constexpr (std::is_copy_assignable_v<V>) {
      return [](const void* from, void* to) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
    } else {
      return nullptr;
    }
  }
  static ValueOps FloatOps() {
    return {[](const void* p) { return Json(JsonFloat(*static_cast<const float*>(p))); },
            [](const Json& j, void* p) {
              if (j.is_number()) *static_cast<float*>(p) = j.get<float>();
            },
            CopyFor<float>()};
  }
  template <class V>
  static ValueOps ValueOpsFor() {
    return {[](const void* p) { return Json(*static_cast<const V*>(p)); },
            [](const Json& j, void* p) { j.get_to(*static_cast<V*>(p)); }, CopyFor<V>()};
  }
};

}  // namespace engine
