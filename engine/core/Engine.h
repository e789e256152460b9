#pragma once
// The engine instance: time, the frame function, lifecycle bookkeeping, routines, delayed calls,
// the destroy queue, per-phase systems and the main-thread queue. One is current at a time; the
// static facades (Time, SceneManager, Object::Destroy, ...) act on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Macros.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
struct SceneState;

struct EngineConfig {
  bool realTime = false;          // window runs: real time; headless: fixed dt for all clocks
  double fixedDeltaTime = 1.0 / 60.0;
};

// Frame phases where engine systems (UI events, animators, tweens, ...) run.
enum class FramePhase { UIEvents, Animators, Tweens };

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Tick() {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame; see the order in Engine.cpp.
  void Frame();
  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  const EngineConfig& config() const { return config_; }
  void SetFixedDeltaTime(double dt) { config_.fixedDeltaTime = dt; }

  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

  // Application lifecycle.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();  // once; OnApplicationQuit on every live behaviour

  // Registered systems, created with each engine and ticked in their phase, in registration order.
  template <class T>
  T& System() {
    // Systems sit in registration order in every engine: the type's place is found once.
    static const size_t slot = SystemSlot(typeid(T));
    if (slot >= systems_.size()) [[unlikely]] return *static_cast<T*>(FindSystem(typeid(T)));
    return *static_cast<T*>(systems_[slot].system.get());
  }
  using SystemFactory = std::unique_ptr<EngineSystem> (*)();
  static bool RegisterSystem(std::type_index type, FramePhase phase, SystemFactory factory);

  // Main-thread queue for replies of outside services; drained first in each frame.
  void Post(std::function<void()> fn);
  void PostAfterFrames(int frames, std::function<void()> fn);

  // --- internal bookkeeping used by the object model ---
  void ActivateComponent(Component* c);
  // Counts the component activations of every engine of the process: the searches over active objects
  // cannot find anything new while it stays the same, so a search that found nothing can be remembered.
  static uint64_t ActivationCount() { return activations_; }
  void QueueStart(Behaviour* b);
  void DeactivateComponent(Component* c, bool objectDeactivated);
  void DestroyObject(GameObject* go, double delay);
  void DestroyComponent(Component* c, double delay);
  void FlushDestroyed();
  RoutineId StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(Behaviour* owner);
  void AddInvoke(Behaviour* owner, std::string tag, std::function<void()> fn, double delay, double rate);
  void CancelInvokes(Behaviour* owner, const std::string* tag);
  bool HasInvoke(const Behaviour* owner, const std::string* tag) const;
  SceneState& scenes() { return *scenes_; }

  // Time state (read through engine::Time).
  struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
    double timeScale = 1.0, maximumDeltaTime = 1.0 / 3.0;
    int64_t frameCount = 0;
    double lastMonotonic = -1.0;
  } timeState;

  int liveBehaviourCount() const;

 private:
  static inline uint64_t activations_ = 0;
  void AdvanceTime();
  void DrainMainThread();
  void RunPendingStarts();
  void RunUpdates(bool late);
  void StepRoutines(bool endOfFrame);
  void RunInvokes();
  void TickSystems(FramePhase phase);
  // Removes the holes left by behaviours that stopped taking one kind of update.
  struct UpdateList {
    std::vector<Behaviour*> items;
    size_t holes = 0;
  };
  static void CompactUpdateList(UpdateList& list, int Behaviour::*slot);
  static void Unlist(UpdateList& list, Behaviour* b, int Behaviour::*slot);
  EngineSystem* FindSystem(std::type_index type);
  // The place of a registered system type (the process stops on an unregistered one).
  static size_t SystemSlot(std::type_index type);
  void DestroyAll();

  EngineConfig config_;
  Engine* previous_ = nullptr;
  std::unique_ptr<SceneState> scenes_;
  std::function<void()> render_;
  bool quitRequested_ = false;
  bool quitNotified_ = false;

  // Enabled behaviours in enabling order; each list holds those that take its call.
  UpdateList updateList_, lateList_;
  int enabledBehaviours_ = 0;
  std::vector<Handle<Behaviour>> pendingStart_;

  struct RoutineEntry {
    Handle<Behaviour> owner;
    const Behaviour* ownerKey;
    Routine::Handle handle;
    uint64_t id;
    bool cancelled;
  };
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  uint64_t runningRoutine_ = 0;
  bool routinesDirty_ = false;

  struct InvokeEntry {
    Handle<Behaviour> owner;
    const Behaviour* ownerKey;
    std::string tag;
    std::function<void()> fn;
    double next;
    double rate;  // < 0: once
    bool cancelled;
  };
  std::vector<InvokeEntry> invokes_;

  struct DelayedDestroy {
    HandleBase target;
    double at;
    bool isComponent;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;

  struct SystemEntry {
    std::type_index type;
    FramePhase phase;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  struct FramePost {
    int64_t frame;
    std::function<void()> fn;
  };
  std::vector<FramePost> framePosts_;
};

// Registers a system type for every engine; place once in the system's .cpp.
#define ENGINE_REGISTER_SYSTEM(T, PHASE)                                             \
  static const bool ENGINE_CONCAT(kSystemRegistered_, __COUNTER__) =                 \
      ::engine::Engine::RegisterSystem(typeid(T), PHASE, []() -> std::unique_ptr<::engine::EngineSystem> { \
        return std::make_unique<T>();                                                \
      })

// Destroys a game object or a component: not alive from the call (or the delay's end), freed at the flush.
void Destroy(Object* obj, double delay = 0.0);
// Clones a template or a live object; references inside the tree point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Clones the component's object and returns the copy's component of the same type.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr);

// Live objects of type T in the loaded scenes (load order, then creation order); inactive ones on request.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/EngineFind.inl"
