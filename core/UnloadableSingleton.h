#pragma once
// A scene object reached from anywhere: found in the loaded scenes on first use and found again once the
// held object is gone (every scene change destroys it). It never creates an object, so Instance() can be
// null. T derives from UnloadableSingleton<T>.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class UnloadableSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* held = m_Instance.Get()) return held;
    m_Instance = engine::Engine::HasCurrent() ? engine::FindObjectOfType<T>() : nullptr;
    return m_Instance.Get();
  }
  // Whether the held object is alive, without searching.
  static bool IsValidInstance() { return static_cast<bool>(m_Instance); }

  void Awake() override { AwakeSingleton(); }

 protected:
  // The duplicate check of a waking copy: when another live copy is already held, this one deactivates
  // and destroys its object and false is returned. A waking copy does not store itself; the next
  // Instance() call finds it.
  bool AwakeSingleton() {
    T* held = m_Instance.Get();
    if (!held || static_cast<UnloadableSingleton*>(held) == this) return true;
    if (engine::GameObject* go = gameObject()) {
      go->SetActive(false);
      engine::Destroy(go);
    }
    return false;
  }

 private:
  // A handle, not a pointer: it goes false when the scene object is destroyed.
  static inline engine::Handle<T> m_Instance;
};
