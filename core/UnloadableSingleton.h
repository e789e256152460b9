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
    // No object of T exists (none made, or all freed): nothing to search for.
    if (liveObjects_ == 0) return nullptr;
    // A search that found nothing holds until a component becomes active somewhere: battles ask for
    // absent ones (a tournament's, the start-up's in a bench) once per unit and frame.
    const uint64_t activations = engine::Engine::ActivationCount();
    if (missed_ && missedAt_ == activations) return nullptr;
    m_Instance = engine::Engine::HasCurrent() ? engine::FindObjectOfType<T>() : nullptr;
    missed_ = !m_Instance;
    missedAt_ = activations;
    return m_Instance.Get();
  }
  // Whether the held object is alive, without searching.
  static bool IsValidInstance() { return static_cast<bool>(m_Instance); }

  UnloadableSingleton() { ++liveObjects_; }
  UnloadableSingleton(const UnloadableSingleton& o) : engine::Behaviour(o) { ++liveObjects_; }
  UnloadableSingleton& operator=(const UnloadableSingleton&) = default;
  ~UnloadableSingleton() override { --liveObjects_; }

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
  static inline bool missed_ = false;
  static inline uint64_t missedAt_ = 0;
  // Objects of T (and of types derived from it) alive in memory: templates and inactive ones included.
  static inline uint64_t liveObjects_ = 0;
};
