// Destroy: an object stops being alive at the call and is freed at the frame's flush, never inside a walk.
#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void Guard(const char* what, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Engine] exception in ") + what + ": " + e.what());
  }
}
}  // namespace

void Destroy(Object* obj, double delay) {
  if (!obj || !obj->IsAlive()) return;
  Engine& e = Engine::Current();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    e.DestroyObject(go, delay);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    e.DestroyComponent(c, delay);
  }
}

void Engine::DestroyObject(GameObject* go, double delay) {
  if (go->destroyQueued_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({HandleBase(go), timeState.time + delay, false});
    return;
  }
  // Deactivate first (OnDisable, routines stop), then mark the whole subtree dead.
  go->destroyQueued_ = true;
  if (go->transform()->IsUiTransform()) Component::StructureChanged();
  go->RefreshActivity();
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* o : subtree) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) {
      c->destroyQueued_ = true;
      if (c->IsBehaviour()) {
        StopRoutines(static_cast<Behaviour*>(c.get()));
        CancelInvokes(static_cast<Behaviour*>(c.get()), nullptr);
      }
      c->MarkDead();
    }
    o->MarkDead();
  }
  destroyedObjects_.push_back(go);
}

void Engine::DestroyComponent(Component* c, double delay) {
  if (c->destroyQueued_) return;
  if (dynamic_cast<Transform*>(c)) {
    Debug::LogError("[Engine] a Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  if (delay > 0) {
    delayedDestroys_.push_back({HandleBase(c), timeState.time + delay, true});
    return;
  }
  DeactivateComponent(c, true);
  c->destroyQueued_ = true;
  if (c->transform() && c->transform()->IsUiTransform()) Component::StructureChanged();
  if (c->IsBehaviour()) CancelInvokes(static_cast<Behaviour*>(c), nullptr);
  c->MarkDead();
  destroyedComponents_.push_back(c);
}

void Engine::FlushDestroyed() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
      if (timeState.time < d.at) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due)
      if (Object* o = d.target.GetObject()) engine::Destroy(o);
  }
  // OnDestroy may destroy more; bounded so a pathological chain cannot hang the frame.
  for (int round = 0; round < 64 && (!destroyedObjects_.empty() || !destroyedComponents_.empty()); ++round) {
    std::vector<Component*> comps;
    comps.swap(destroyedComponents_);
    for (Component* c : comps) {
      GameObject* owner = c->gameObject();
      if (owner->destroyQueued_) continue;  // freed with its object below
      if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
      std::erase_if(owner->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<GameObject*> roots;
    roots.swap(destroyedObjects_);
    std::vector<GameObject*> doomed;
    for (GameObject* go : roots) CollectSubtree(go, doomed);
    // A child destroyed before its parent is in both subtrees: keep its first appearance.
    std::erase_if(doomed, [](GameObject* go) { return std::exchange(go->freeing_, true); });
    for (GameObject* go : doomed)
      for (auto& c : go->components_)
        if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
    std::vector<Scene*> touched;
    for (GameObject* go : roots) {
      Transform* t = go->transform();
      if (Transform* p = t->parent_) {
        std::erase(p->children_, t);
        t->parent_ = nullptr;
        t->Moved();
      } else if (go->scene_) {
        go->scene_->RemoveRoot(t);
      }
    }
    for (GameObject* go : doomed) {
      go->freeing_ = true;
      if (std::find(touched.begin(), touched.end(), go->scene_) == touched.end()) touched.push_back(go->scene_);
    }
    for (Scene* s : touched) {
      std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& p) { return p->freeing_; });
    }
  }
}

void Engine::DestroyAll() {
  SceneState& st = *scenes_;
  for (auto& s : st.loaded)
    for (GameObject* root : s->GetRootGameObjects()) DestroyObject(root, 0);
  for (GameObject* root : st.persistent->GetRootGameObjects()) DestroyObject(root, 0);
  FlushDestroyed();
  for (auto& e : routines_) e.handle.destroy();
  routines_.clear();
  invokes_.clear();
  // Templates were never woken: free them without callbacks.
  st.templates->roots_.clear();
  st.templates->objects_.clear();
  st.loaded.clear();
  st.persistent.reset();
  st.templates.reset();
}

}  // namespace engine
