/*
 * Queues scene loads and unloads and applies them in ProcessPending, while LoadSceneNow goes
 * straight to the load. Applying a load clears the old scenes in Single mode, builds the new one
 * from a registered builder or a file, wakes its objects and then tells the listeners. Scenes,
 * queue and listeners belong to the current Engine; the builder registry is shared by the whole
 * process.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {
namespace {
// A function-local static is created on first use, so builders can be registered during static
// initialisation in whatever order. std::less<> allows lookup by string_view without building a
// string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
  static std::map<std::string, SceneManager::Builder, std::less<>> builders;
  return builders;
}
SceneState& State() { return Engine::Current().scenes(); }
}  // namespace

struct SceneOps {
  static void WakeScene(Scene* scene);
  static bool BuildInto(std::string_view name, Scene* scene);
  static void ApplyLoad(std::string_view name, LoadSceneMode mode);
  static void ApplyUnload(std::string_view name);
  static void Clear(const std::vector<Scene*>& scenes);
};

// Destroys and flushes every object of `scenes`. OnDestroy may create objects in a scene being cleared;
// they go the same way instead of being freed with the scene behind the engine's back.
void SceneOps::Clear(const std::vector<Scene*>& scenes) {
  Engine& engine = Engine::Current();
  // Each round destroys the live roots and flushes, so objects created by OnDestroy in one round
  // are taken by the next. The limit of eight ends the loop even if every round creates more.
  for (int round = 0; round < 8; ++round) {
    for (Scene* s : scenes)
      for (GameObject* root : s->GetRootGameObjects()) engine.DestroyObject(root, 0);
    engine.FlushDestroyed();
    bool empty = true;
    for (Scene* s : scenes) empty = empty && s->objects().empty();
    if (empty) return;
  }
}

void SceneOps::WakeScene(Scene* scene) {
  scene->building_ = false;
  // Walks a copy of the root list, so roots added while objects wake do not disturb the loop; they
  // are not visited by it either.
  for (GameObject* root : scene->GetRootGameObjects()) root->RefreshActivity();
}

bool SceneOps::BuildInto(std::string_view name, Scene* scene) {
  SceneState& st = State();
  // Saved and restored so that a build started from inside another build gives the outer scene
  // back as the target for new objects.
  Scene* savedBuilding = st.building;
  st.building = scene;
  scene->building_ = true;
  bool ok = true;
  auto it = Builders().find(name);
  try {
    // A registered builder wins over a scene file of the same name.
    if (it != Builders().end()) {
      it->second(*scene);
    } else {
      ok = LoadSceneFile(name, *scene);
    }
  } catch (const std::exception& e) {
    Debug::LogError("[Scene] building '" + std::string(name) + "' failed: " + e.what());
    ok = false;
  }
  st.building = savedBuilding;
  return ok;
}

void SceneOps::ApplyLoad(std::string_view name, LoadSceneMode mode) {
  SceneState& st = State();
  if (mode == LoadSceneMode::Single) {
    // Names are copied because the scenes are already freed when the listeners hear of them.
    std::vector<std::string> names;
    std::vector<Scene*> old;
    for (auto& s : st.loaded) {
      names.push_back(s->name());
      old.push_back(s.get());
    }
    Clear(old);
    st.loaded.clear();
    st.active = nullptr;
    // Iterates a copy of the listeners, so one may add or remove listeners during the call. One
    // removed meanwhile is still called in this round.
    for (auto& n : names)
      for (auto& [id, fn] : std::vector(st.unloadedListeners)) fn(n);
  }
  Scene* scene = st.NewScene(std::string(name), Scene::Kind::Normal);
  // From here the list owns the scene. It is listed, and made active where that applies, before it
  // is built, so a builder can already find it by name.
  st.loaded.emplace_back(scene);
  if (mode == LoadSceneMode::Single || !st.active) st.active = scene;
  // A failed build is only logged: the scene keeps whatever was built and is still marked loaded,
  // woken and announced.
  if (!BuildInto(name, scene)) Debug::LogError("[Scene] scene '" + std::string(name) + "' could not be built");
  scene->loaded_ = true;
  WakeScene(scene);
  for (auto& [id, fn] : std::vector(st.loadedListeners)) fn(scene, mode);
}

void SceneOps::ApplyUnload(std::string_view name) {
  SceneState& st = State();
  auto it = std::find_if(st.loaded.begin(), st.loaded.end(), [&](auto& s) { return s->name() == name; });
  if (it == st.loaded.end()) return;
  Clear({it->get()});
  // Searched again because Clear runs OnDestroy code, which may change the loaded list and leave
  // the old iterator invalid.
  it = std::find_if(st.loaded.begin(), st.loaded.end(), [&](auto& s) { return s->name() == name; });
  if (it == st.loaded.end()) return;
  std::string n = (*it)->name();
  bool wasActive = st.active == it->get();
  st.loaded.erase(it);
  // The scene that has been loaded longest takes over as active, or none if the list is empty.
  if (wasActive) st.active = st.loaded.empty() ? nullptr : st.loaded.front().get();
  for (auto& [id, fn] : std::vector(st.unloadedListeners)) fn(n);
}

// Returns a raw pointer that the caller must put into an owner. Only Normal scenes start as not
// loaded; ApplyLoad marks them once they are built.
Scene* SceneState::NewScene(std::string name, Scene::Kind kind) {
  auto* s = new Scene();
  s->name_ = std::move(name);
  s->kind_ = kind;
  s->handle_ = nextHandle++;
  s->loaded_ = kind != Scene::Kind::Normal;
  return s;
}

// The template store is left out, so searches do not see templates.
std::vector<Scene*> detail::SearchScenes() {
  std::vector<Scene*> out;
  if (!Engine::HasCurrent()) return out;
  SceneState& st = State();
  for (auto& s : st.loaded) out.push_back(s.get());
  if (st.persistent) out.push_back(st.persistent.get());
  return out;
}

void SceneManager::RegisterScene(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::SceneExists(std::string_view name) {
  return Builders().count(name) > 0 || SceneFileExists(name);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!SceneExists(name)) {
    Debug::LogError("[Scene] unknown scene '" + std::string(name) + "'");
    return;
  }
  // Without an operation there is no countdown: the load applies at the next ProcessPending.
  State().pending.push_back({std::string(name), mode, false, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!SceneExists(name)) {
    Debug::LogError("[Scene] unknown scene '" + std::string(name) + "'");
    // An unknown scene yields an operation that is already done. It is not queued, so
    // ProcessPending does not call its completed callback.
    op->done_ = true;
    op->progress_ = 1.0f;
    return op;
  }
  State().pending.push_back({std::string(name), mode, false, op, kAsyncLoadFrames});
  return op;
}

// The name is not checked: if no such scene is loaded when the request is applied, nothing is
// unloaded and the operation still completes.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  State().pending.push_back({std::string(name), LoadSceneMode::Additive, true, op, 1});
  return op;
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  if (!SceneExists(name)) {
    Debug::LogError("[Scene] unknown scene '" + std::string(name) + "'");
    return false;
  }
  SceneOps::ApplyLoad(name, mode);
  return true;
}

void SceneManager::ProcessPending() {
  SceneState& st = State();
  if (st.pending.empty()) return;
  // Loads requested while applying these (from Awake) wait for the next frame.
  std::vector<SceneState::Pending> batch;
  batch.swap(st.pending);
  std::vector<SceneState::Pending> keep;
  for (auto& p : batch) {
    if (p.op) {
      if (p.framesLeft > 0) --p.framesLeft;
      float total = static_cast<float>(kAsyncLoadFrames);
      // With three frames in total, progress reads 0.3, 0.6 and 0.9 on successive calls. It stays
      // at 0.9 while allowSceneActivation is false and becomes 1 only after the request is
      // applied.
      p.op->progress_ = std::min(0.9f, 0.9f * (total - static_cast<float>(p.framesLeft)) / total);
      if (p.framesLeft > 0 || !p.op->allowSceneActivation) {
        keep.push_back(std::move(p));
        continue;
      }
    }
    if (p.unload) {
      SceneOps::ApplyUnload(p.name);
    } else {
      SceneOps::ApplyLoad(p.name, p.mode);
    }
    if (p.op) {
      // Set before the callback, so completed sees a finished operation.
      p.op->progress_ = 1.0f;
      p.op->done_ = true;
      if (p.op->completed) p.op->completed(*p.op);
    }
  }
  // Requests still waiting go in front of those made during this pass, which keeps the order in
  // which they were requested.
  st.pending.insert(st.pending.begin(), std::make_move_iterator(keep.begin()), std::make_move_iterator(keep.end()));
}

Scene* SceneManager::GetActiveScene() { return Engine::HasCurrent() ? State().active : nullptr; }

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneState& st = State();
  for (auto& s : st.loaded)
    if (s.get() == scene) {
      st.active = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : State().loaded)
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(State().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& l = State().loaded;
  return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<size_t>(index)].get() : nullptr;
}

Scene* SceneManager::PersistentScene() { return State().persistent.get(); }
Scene* SceneManager::TemplateStore() { return State().templates.get(); }
Scene* SceneManager::BuildingScene() { return Engine::HasCurrent() ? State().building : nullptr; }

// Moves the whole tree that contains go, starting at its root, even when go is a child.
void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  Scene* persistent = PersistentScene();
  if (r->scene() == persistent) return;
  if (r->isTemplate()) {
    Debug::LogError("[Scene] DontDestroyOnLoad on a template");
    return;
  }
  // Has to come before the loop, while the object's scene is still the one that lists this root.
  r->scene()->RemoveRoot(root);
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* o = t->gameObject();
    // Scenes own each object singly, so every node of the tree is moved on its own. The transform
    // links are not touched.
    persistent->Adopt(o->scene()->Release(o));
    for (Transform* c : t->children()) stack.push_back(c);
  }
  persistent->AddRoot(root);
}

int SceneManager::AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> fn) {
  SceneState& st = State();
  // Both kinds of listener draw ids from one counter, so an id is unique across the two lists and
  // RemoveListener can search both.
  st.loadedListeners.emplace_back(st.nextListener, std::move(fn));
  return st.nextListener++;
}

int SceneManager::AddSceneUnloaded(std::function<void(const std::string&)> fn) {
  SceneState& st = State();
  st.unloadedListeners.emplace_back(st.nextListener, std::move(fn));
  return st.nextListener++;
}

void SceneManager::RemoveListener(int id) {
  SceneState& st = State();
  std::erase_if(st.loadedListeners, [&](auto& p) { return p.first == id; });
  std::erase_if(st.unloadedListeners, [&](auto& p) { return p.first == id; });
}

}  // namespace engine
