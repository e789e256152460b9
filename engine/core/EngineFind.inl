#pragma once
// Searches over the loaded scenes; included by Engine.h.
#include "engine/core/Scene.h"

namespace engine {
namespace detail {
// Loaded scenes in load order, then the persistent scene.
std::vector<Scene*> SearchScenes();
}

template <class T>
T* Instantiate(const T* component, Transform* parent) {
  GameObject* go = Instantiate(component->gameObject(), parent, false);
  return go ? go->template GetComponent<T>() : nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (Scene* s : detail::SearchScenes()) {
    for (auto& up : s->objects()) {
      GameObject* go = up.get();
      if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
      for (auto& c : go->components())
        if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* s : detail::SearchScenes()) {
    for (auto& up : s->objects()) {
      GameObject* go = up.get();
      if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
      for (auto& c : go->components())
        if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
    }
  }
  return out;
}

}  // namespace engine
