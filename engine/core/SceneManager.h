#pragma once
// Scene loading: scenes come from builders registered by name or from "scenes/<name>.scene.json" in the
// resources. Loads are applied at the frame's scene-load step; a single load destroys every
// non-persistent object and flushes before the new scene is built and woken.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Called once when the operation completes.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Async loads take this many frames before they apply, in every run mode.
  static constexpr int kAsyncLoadFrames = 3;

  static void RegisterScene(std::string name, Builder builder);
  static bool SceneExists(std::string_view name);

  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Applies a load at once (start-up, tests); never call it from inside a frame's walk.
  static bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();  // loaded normal scenes
  static Scene* GetSceneAt(int index);
  static Scene* PersistentScene();
  static Scene* TemplateStore();
  // The scene whose builder is running, if any; new objects go there.
  static Scene* BuildingScene();
  static void DontDestroyOnLoad(GameObject* go);

  // Listeners; returned ids remove them.
  static int AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> fn);
  static int AddSceneUnloaded(std::function<void(const std::string&)> fn);
  static void RemoveListener(int id);

  // Called by the engine's frame function.
  static void ProcessPending();
};

struct SceneState {
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;  // null for a plain LoadScene
    int framesLeft;
  };
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> templates;
  Scene* active = nullptr;
  Scene* building = nullptr;
  int nextHandle = 1;
  std::vector<Pending> pending;
  std::vector<std::pair<int, std::function<void(Scene*, LoadSceneMode)>>> loadedListeners;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> unloadedListeners;
  int nextListener = 1;
  Scene* NewScene(std::string name, Scene::Kind kind);
};

}  // namespace engine
