/*
 * Creates game objects, changes their components and transforms, and carries activity changes down
 * the hierarchy. Creation, SetActive and the subtree walk all go through RefreshActivity, which
 * compares the cached activity with a fresh result and asks the current Engine to activate or
 * deactivate components only when the two differ. Components read activity and transform through
 * pointers into their object, so those fields can change without touching each component. Reissue
 * gives a whole tree a new identity while its inner references are carried over. The behaviour
 * methods at the end mostly forward coroutines and delayed calls to the current Engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (!scene) scene = SceneManager::BuildingScene();
  if (!scene) scene = SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::PersistentScene();
  GameObject* go = scene->NewObject(std::move(name));
  scene->AddRoot(go->transform_);
  // The object has a scene, a root place and a transform by now, all of which the activity check
  // reads. In a template scene or one still being built it stays inactive although activeSelf_ is
  // true.
  go->RefreshActivity();
  return go;
}

bool GameObject::isTemplate() const { return scene_ && scene_->kind() == Scene::Kind::Templates; }

// Stores the addresses of the object's fields, not their values: after ReplaceTransform or an
// activity change, each attached component reads the new state with no update of its own.
void GameObject::AttachComponent(Component* c) {
  c->gameObject_ = this;
  c->objectActive_ = &activeInHierarchy_;
  c->objectTransform_ = &transform_;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // A transform never joins the list as an extra component: ownership is handed over to
  // ReplaceTransform, which swaps out the present one.
  if (auto* t = dynamic_cast<Transform*>(component.get())) {
    component.release();
    ReplaceTransform(std::unique_ptr<Transform>(t));
    return transform_;
  }
  Component* c = component.get();
  AttachComponent(c);
  components_.push_back(std::move(component));
  if (transform_->IsUiTransform()) Component::StructureChanged();
  // Activation comes after the push, so an Awake that searches this object already finds the new
  // component. On an inactive object it waits for RefreshActivity.
  if (activeInHierarchy_) Engine::Current().ActivateComponent(c);
  return c;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type || !type->create) {
    Debug::LogError("[Engine] unknown component type '" + std::string(typeName) + "'");
    return nullptr;
  }
  return AddComponentInstance(type->create());
}

// Matches the exact dynamic type, so a component of a class derived from the named one is not
// returned. Components queued for destruction are skipped.
Component* GameObject::GetComponentByName(std::string_view typeName) const {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type) return nullptr;
  for (auto& c : components_)
    if (std::type_index(typeid(*c)) == type->type && !c->destroyQueued_) return c.get();
  return nullptr;
}

// A RectTransform (or other Transform kind) takes the place of the plain Transform, keeping pose and
// hierarchy. The old transform is freed at once: nothing may hold it across this call.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Component::StructureChanged();
  Transform* old = transform_;
  AttachComponent(t.get());
  if (old) {
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    for (Transform* child : t->children_) child->parent_ = t.get();
    t->Moved();
    if (t->parent_) {
      // Swapping the pointer in place keeps the sibling index; removing and adding again would
      // move the object to the end. The root list below is treated the same way.
      auto& sib = t->parent_->children_;
      std::replace(sib.begin(), sib.end(), old, t.get());
    } else if (scene_) {
      std::replace(scene_->roots_.begin(), scene_->roots_.end(), old, t.get());
    }
  }
  // The watcher is told while both transforms exist; the assignment to components_[0] further down
  // frees the old one.
  if (old && old->watcher_) old->watcher_->TransformReplaced(*old, *t);
  transform_ = t.get();
  t->awoken_ = true;
  // The transform stays at index 0. The other components keep their places on a swap and shift by
  // one only when there was no transform in front.
  if (!components_.empty() && components_[0].get() == old) {
    components_[0] = std::move(t);
  } else {
    components_.insert(components_.begin(), std::move(t));
  }
}

// Sets only the object's own flag. Under an inactive parent, switching from false to true leaves
// activeInHierarchy_ false, so RefreshActivity returns without any callback.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (transform_ && transform_->IsUiTransform()) Component::LayoutInputChanged();
  RefreshActivity();
}

namespace {
// Declared references that point inside a tree, so they can follow the tree through a reissue.
class InnerReferences final : public FieldVisitor {
 public:
  // `tree` sorted; `found` empty, filled by the visits.
  InnerReferences(const std::vector<const Object*>& tree, std::vector<std::pair<HandleBase*, Object*>>& found)
      : tree_(tree), found_(found) {}
  // Writes through the stored handle addresses, so the components holding those handles must stay
  // in place between the visits and this call.
  void Restore() {
    for (auto& [ref, target] : found_) ref->ResetTo(target);
  }

 protected:
  void VisitValue(const char*, void*, const ValueOps&) override {}
  void VisitRef(const char*, HandleBase& ref, const RefTarget&) override { Note(ref); }
  void VisitRefList(const char*, const RefListOps& list, const RefTarget&) override {
    for (size_t i = 0; i < list.size(list.vec); ++i) Note(*list.at(list.vec, i));
  }

 private:
  void Note(HandleBase& ref) {
    Object* target = ref.GetObject();
    // Null references and targets outside the tree are not recorded, so their handles stay as they
    // are. The search must use the same std::less order as the sort in Reissue.
    if (target && std::binary_search(tree_.begin(), tree_.end(), target, std::less<>())) found_.emplace_back(&ref, target);
  }
  const std::vector<const Object*>& tree_;
  std::vector<std::pair<HandleBase*, Object*>>& found_;
};

// Fills both lists depth first. An object with a transform and one more component, plus a child
// with only a transform, gives five objects and three components.
void CollectTree(GameObject* go, std::vector<const Object*>& objects, std::vector<Component*>& components) {
  objects.push_back(go);
  for (auto& c : go->components()) {
    objects.push_back(c.get());
    components.push_back(c.get());
  }
  for (Transform* child : go->transform()->children()) CollectTree(child->gameObject(), objects, components);
}
}  // namespace

void GameObject::Reissue() {
  // Pools reissue objects every few frames: the working lists are kept (a nested call gets its own).
  struct Scratch {
    std::vector<const Object*> objects;
    std::vector<Component*> components;
    std::vector<std::pair<HandleBase*, Object*>> found;
  };
  thread_local Scratch shared;
  thread_local bool busy = false;
  Scratch local;
  // A call made while another runs on this thread must not clear the lists that the outer one
  // still needs, so it works on `local`.
  Scratch& s = busy ? local : shared;
  const bool wasBusy = busy;
  busy = true;
  s.objects.clear();
  s.components.clear();
  s.found.clear();
  CollectTree(this, s.objects, s.components);
  std::sort(s.objects.begin(), s.objects.end(), std::less<>());
  InnerReferences inner(s.objects, s.found);
  // References are resolved before ReissueTree because the old handles stop resolving once their
  // targets have a new identity.
  for (Component* c : s.components) c->Fields(inner);
  ReissueTree();
  inner.Restore();
  busy = wasBusy;
}

void GameObject::ReissueTree() {
  // Calls the base version directly: the override in this class would collect the tree again at
  // each level.
  Object::Reissue();
  for (auto& c : components_) c->Reissue();
  for (Transform* child : transform_->children_) child->gameObject()->ReissueTree();
}

void GameObject::RefreshActivity() {
  bool parentActive = transform_->parent_ ? transform_->parent_->gameObject()->activeInHierarchy_ : true;
  bool now = activeSelf_ && parentActive && !destroyQueued_ && scene_ && scene_->kind() != Scene::Kind::Templates &&
             !scene_->isBuilding();
  // An unchanged result ends the walk here. A child switched off by its own flag stays inactive
  // when its parent comes on, and nothing below it is visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  if (now) {
    // Index walk: Awake may add components, which AddComponent activates itself.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (!c->destroyQueued_) engine.ActivateComponent(c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) engine.DeactivateComponent(components_[i].get(), true);
  }
  // Children see the state this object has now, even if a callback above changed it again. The
  // callbacks may reparent children, so the walk goes over a copy: one shared stack of copies, since
  // pools switch objects on and off every few frames.
  if (transform_->children_.empty()) return;
  thread_local std::vector<Transform*> copies;
  // Indices are used because a nested call may grow the vector and move its storage. With three
  // children here at 0 to 2, a nested call with two uses 3 and 4, then shrinks the stack back to
  // 3.
  const size_t base = copies.size();
  copies.insert(copies.end(), transform_->children_.begin(), transform_->children_.end());
  const size_t end = copies.size();
  struct Pop {
    std::vector<Transform*>& stack;
    size_t to;
    ~Pop() { stack.resize(to); }
  } pop{copies, base};
  for (size_t i = base; i < end; ++i) {
    Transform* child = copies[i];
    // A child that a callback moved to another parent is skipped, since its activity no longer
    // depends on this object.
    if (child->parent_ == transform_) child->gameObject()->RefreshActivity();
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  for (Scene* s : detail::SearchScenes()) {
    if (slash != std::string_view::npos) {
      // For "A/B/C" the root must be named "A" and "B/C" is searched below it; "*" accepts any
      // root name. If one matching root has no such active child, the next root is tried.
      std::string_view first = nameOrPath.substr(0, slash);
      for (GameObject* root : s->GetRootGameObjects()) {
        if (!root->activeInHierarchy() || (first != "*" && root->name != first)) continue;
        if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1)))
          if (t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
      // A name with a slash is only ever treated as a path, so an object whose own name contains
      // one is not found by it.
      continue;
    }
    for (auto& up : s->objects())
      if (up->IsAlive() && up->activeInHierarchy() && up->name == nameOrPath) return up.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* s : detail::SearchScenes())
    for (auto& up : s->objects())
      if (up->IsAlive() && up->activeInHierarchy() && up->tag == tag) return up.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : detail::SearchScenes())
    for (auto& up : s->objects())
      if (up->IsAlive() && up->activeInHierarchy() && up->tag == tag) out.push_back(up.get());
  return out;
}

// --- Component / Behaviour ---

const std::string& Component::name() const {
  // The function returns a reference, so the fallback for a detached component needs static
  // storage.
  static const std::string empty;
  return gameObject_ ? gameObject_->name : empty;
}
const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag : untagged;
}
bool Component::CompareTag(std::string_view t) const { return tag() == t; }
const char* Component::TypeName() const {
  const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*this)));
  return type ? type->name.c_str() : "";
}

Behaviour::~Behaviour() = default;

void Behaviour::Reissue() {
  // The new identity must exist first, because the Start queue holds handles and QueueStart has to
  // take one that resolves.
  Component::Reissue();
  // The queued Start was held under the old identity.
  if (startQueued_ && Engine::HasCurrent()) Engine::Current().QueueStart(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (gameObject_ && gameObject_->transform() && gameObject_->transform()->IsUiTransform())
    Component::LayoutInputChanged();
  // On an inactive object only the flag changes.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyQueued_) return;
  if (value) {
    Engine::Current().ActivateComponent(this);
  } else {
    Engine::Current().DeactivateComponent(this, false);
  }
}

RoutineId Behaviour::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

void Behaviour::Invoke(std::string tag, std::function<void()> fn, double delay) {
  Engine::Current().AddInvoke(this, std::move(tag), std::move(fn), delay, -1.0);
}
void Behaviour::InvokeRepeating(std::string tag, std::function<void()> fn, double delay, double rate) {
  // A negative rate marks a one-time call in the engine's entries, as Invoke passes -1.0, so it
  // cannot be let through as a repeat interval.
  if (rate <= 0) {
    Debug::LogError("[Invoke] repeat rate must be positive for '" + tag + "'");
    return;
  }
  Engine::Current().AddInvoke(this, std::move(tag), std::move(fn), delay, rate);
}
void Behaviour::CancelInvoke(std::string_view tag) {
  std::string t(tag);
  Engine::Current().CancelInvokes(this, &t);
}
void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }
bool Behaviour::IsInvoking(std::string_view tag) const {
  std::string t(tag);
  return Engine::Current().HasInvoke(this, &t);
}
bool Behaviour::IsInvoking() const { return Engine::Current().HasInvoke(this, nullptr); }

}  // namespace engine
