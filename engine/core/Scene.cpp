/*
 * Owns a scene's game objects in one list and keeps its root transforms in another. The two are
 * maintained separately: creating, adopting or releasing an object leaves the root list alone, so
 * callers pair those calls with AddRoot and RemoveRoot.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  // Destroyed roots stay listed until they are removed, so they are filtered out here.
  for (Transform* t : roots_)
    if (t->gameObject()->IsAlive()) out.push_back(t->gameObject());
  return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

GameObject* Scene::NewObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->scene_ = this;
  auto t = std::make_unique<Transform>();
  raw->AttachComponent(t.get());
  t->awoken_ = true;
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  objects_.push_back(std::move(go));
  return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
  obj->scene_ = this;
  objects_.push_back(std::move(obj));
}

// Hands ownership to the caller, or returns null when this scene does not own the object.
std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == obj; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  return out;
}

void Scene::AddRoot(Transform* t) { roots_.push_back(t); }
void Scene::RemoveRoot(Transform* t) { std::erase(roots_, t); }

}  // namespace engine
