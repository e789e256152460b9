#pragma once
// Components live on a GameObject. Behaviour adds the per-frame lifecycle, routines and delayed calls.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}
  Component& operator=(const Component&) { return *this; }
  ~Component() override = default;

  // Moves on whenever a UI tree changes shape: a component attached to or destroyed on an object with a
  // UI transform, or such a transform made, moved to another parent or sibling place, or destroyed.
  // Caches of what lies in a UI tree stay valid while it stays the same.
  static uint64_t StructureVersion() { return structureVersion_; }
  static void StructureChanged() { ++structureVersion_; }
  // Moves on whenever something a UI layout reads, other than a rectangle or a tree's shape, may have
  // changed: a text or picture, a UI object shown or hidden, a behaviour on one switched, settings loaded.
  static uint64_t LayoutInputVersion() { return layoutInputVersion_; }
  static void LayoutInputChanged() { ++layoutInputVersion_; }

  GameObject* gameObject() const { return gameObject_; }
  // Asked everywhere, every frame: inline, through the object's own field (which follows a replaced
  // transform).
  Transform* transform() const { return objectTransform_ ? *objectTransform_ : nullptr; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Registered type name ("" for unregistered types).
  const char* TypeName() const;

  // Declares the fields that prefabs set and the driver reads. Call the base first.
  virtual void Fields(FieldVisitor&) {}

  // Lifecycle. Only Behaviours get the per-frame calls; plain components get these.
  virtual void Awake() {}
  virtual void OnDestroy() {}

 protected:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  friend class Instantiator;

  GameObject* gameObject_ = nullptr;
  const bool* objectActive_ = nullptr;  // its object's activeInHierarchy, set with gameObject_
  Transform* const* objectTransform_ = nullptr;  // its object's transform field, set with gameObject_
  bool awoken_ = false;
  bool destroyQueued_ = false;
  virtual bool IsBehaviour() const { return false; }

 private:
  static inline uint64_t structureVersion_ = 0;
  static inline uint64_t layoutInputVersion_ = 0;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override;

  void Reissue() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Asked many times a frame (animators, agents, particles): inline, through the object's own flag.
  bool isActiveAndEnabled() const { return enabled_ && objectActive_ && *objectActive_ && IsAlive(); }

  void Fields(FieldVisitor& v) override { v("enabled", enabled_); }

  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour whose class has no Update (LateUpdate) of its own reaches these: the engine then stops
  // calling it every frame.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine's first step now; later steps as its waits end. Fails (logged, empty id) on an
  // inactive object. Routines stop when the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls in game time, keyed by tag; cancelled when the behaviour is destroyed.
  void Invoke(std::string tag, std::function<void()> fn, double delay);
  void InvokeRepeating(std::string tag, std::function<void()> fn, double delay, double rate);
  void CancelInvoke(std::string_view tag);
  void CancelInvoke();
  bool IsInvoking(std::string_view tag) const;
  bool IsInvoking() const;

 protected:
  friend class GameObject;
  friend class Engine;
  bool IsBehaviour() const override { return true; }

 private:
  bool enabled_ = true;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool noUpdate_ = false, noLateUpdate_ = false;
  int updateSlot_ = -1;  // index in the engine's update list while enabled (-1 when not in it)
  int lateSlot_ = -1;    // the same in its LateUpdate list
};

}  // namespace engine
