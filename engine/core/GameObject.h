#pragma once
// A named node of a scene: components, a transform, activity, layer, tag. Owned by its scene;
// templates are game objects in the dormant template store.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object's layer: reads and assigns like an int; a write that changes it moves a process-wide count,
// so the physics queries, which keep each collider's layer, know to read the layers again.
class LayerValue {
 public:
  LayerValue() = default;
  LayerValue(int v) : value_(v) {}  // NOLINT: stands in for the plain field
  LayerValue(const LayerValue&) = default;
  LayerValue& operator=(const LayerValue& o) { return *this = o.value_; }
  LayerValue& operator=(int v) {
    if (v != value_) {
      value_ = v;
      ++version_;
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: reads like the plain field
  int get() const { return value_; }
  static uint64_t Version() { return version_; }

 private:
  int value_ = 0;
  static inline uint64_t version_ = 0;
};

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // A new active object at the root of `scene` (the active scene when null).
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // First live, active object with this name in the loaded scenes; a path "A/B" searches from roots.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  std::string name;
  LayerValue layer;
  std::string tag = "Untagged";
  bool isStatic = false;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // For walks over many objects: asks early for the line their activity is read from.
  void PrefetchActivity() const { __builtin_prefetch(&activeSelf_); }
  void SetActive(bool value);
  // A reused object is a new object to every holder outside its tree: handles to it, its components and
  // its children go false, while declared references inside the tree follow it.
  void Reissue() override;
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True for objects of the template store (never updated, never found).
  bool isTemplate() const;

  template <class T>
  T* AddComponent();
  // Adds a component created elsewhere (prefab loading, reflection); runs its lifecycle like AddComponent.
  Component* AddComponentInstance(std::unique_ptr<Component> component);
  Component* AddComponentByName(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyQueued_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same components appended to `out`, so a caller that keeps a list allocates nothing.
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Instantiator;
  friend class PrefabBuilder;
  friend struct SceneOps;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string n) : name(std::move(n)) {}

  void AttachComponent(Component* c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  // Recomputes activeInHierarchy for this subtree, running Awake/OnEnable or OnDisable as it changes.
  void RefreshActivity();
  void ReissueTree();

  // The flags beside the transform: a component asking whether it is active and then for its
  // transform reads one cache line, not two.
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool freeing_ = false;  // set at the flush that frees it
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    ReplaceTransform(std::move(t));
    return raw;
  } else {
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_ || isTemplate()) {
    if (auto* c = GetComponent<T>()) return c;
  }
  for (Transform* child : transform_->children()) {
    GameObject* go = child->gameObject();
    if (!includeInactive && !go->activeSelf_) continue;
    if (auto* c = go->GetComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyQueued_) out.push_back(t);
  for (Transform* child : transform_->children()) child->gameObject()->AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

template <class T>
RefTarget MakeRefTarget() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return {typeid(GameObject), [](GameObject* go) -> Object* { return go; },
            [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; }};
  } else {
    return {typeid(T), [](GameObject* go) -> Object* { return go ? go->GetComponent<T>() : nullptr; },
            [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
  }
}

}  // namespace engine
