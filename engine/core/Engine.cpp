#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

struct SystemRegistration {
  std::type_index type;
  FramePhase phase;
  Engine::SystemFactory factory;
};
std::vector<SystemRegistration>& SystemRegistry() {
  static std::vector<SystemRegistration> regs;
  return regs;
}

// One listener's failure must not stop the walk it runs in.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Engine] exception in ") + what + ": " + e.what());
  } catch (...) {
    Debug::LogError(std::string("[Engine] unknown exception in ") + what);
  }
}
}  // namespace

bool Engine::RegisterSystem(std::type_index type, FramePhase phase, SystemFactory factory) {
  SystemRegistry().push_back({type, phase, factory});
  return true;
}

Engine::Engine(EngineConfig config) : config_(config), previous_(g_current), scenes_(std::make_unique<SceneState>()) {
  g_current = this;
  scenes_->persistent.reset(scenes_->NewScene("DontDestroyOnLoad", Scene::Kind::Persistent));
  scenes_->templates.reset(scenes_->NewScene("Templates", Scene::Kind::Templates));
  Input::Reset();
  for (auto& r : SystemRegistry()) systems_.push_back({r.type, r.phase, r.factory()});
  timeState.lastMonotonic = MonotonicSeconds();
}

Engine::~Engine() {
  // Cached prefabs hold templates of this engine.
  Resources::UnloadAll();
  DestroyAll();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

size_t Engine::SystemSlot(std::type_index type) {
  const auto& registry = SystemRegistry();
  for (size_t i = 0; i < registry.size(); ++i)
    if (registry[i].type == type) return i;
  Debug::LogError("[Engine] system not registered");
  std::terminate();
}

EngineSystem* Engine::FindSystem(std::type_index type) {
  for (auto& s : systems_)
    if (s.type == type) return s.system.get();
  Debug::LogError("[Engine] system not registered");
  std::terminate();
}

// The frame, in this order:
//   platform replies (main-thread queue) → input → pending Start → UI events → Update → routines →
//   delayed calls → animators (events, root motion) → LateUpdate → tweens → end-of-frame routines →
//   destroy flush → scene load (a single load destroys every non-persistent object and flushes before
//   it builds and wakes the new scene) → render.
void Engine::Frame() {
  AdvanceTime();
  DrainMainThread();
  Input::BeginFrame();
  RunPendingStarts();
  TickSystems(FramePhase::UIEvents);
  RunUpdates(false);
  StepRoutines(false);
  RunInvokes();
  TickSystems(FramePhase::Animators);
  RunUpdates(true);
  TickSystems(FramePhase::Tweens);
  StepRoutines(true);
  FlushDestroyed();
  SceneManager::ProcessPending();
  if (render_) Guarded("render", render_);
}

void Engine::AdvanceTime() {
  TimeState& t = timeState;
  double raw;
  if (config_.realTime) {
    double now = MonotonicSeconds();
    raw = t.lastMonotonic < 0 ? config_.fixedDeltaTime : now - t.lastMonotonic;
    t.lastMonotonic = now;
    t.realtime += raw;
  } else {
    raw = config_.fixedDeltaTime;
    t.realtime += raw;
  }
  double clamped = std::min(raw, t.maximumDeltaTime);
  t.unscaledDeltaTime = clamped;
  t.deltaTime = clamped * t.timeScale;
  t.unscaledTime += clamped;
  t.time += t.deltaTime;
  ++t.frameCount;
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::PostAfterFrames(int frames, std::function<void()> fn) {
  framePosts_.push_back({timeState.frameCount + std::max(frames, 1), std::move(fn)});
}

void Engine::DrainMainThread() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    batch.swap(posted_);
  }
  for (size_t i = 0; i < framePosts_.size();) {
    if (framePosts_[i].frame <= timeState.frameCount) {
      batch.push_back(std::move(framePosts_[i].fn));
      framePosts_.erase(framePosts_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (auto& fn : batch) Guarded("main-thread reply", fn);
}

// --- lifecycle ---

void Engine::ActivateComponent(Component* c) {
  ++activations_;
  GameObject* go = c->gameObject();
  if (!c->awoken_) {
    c->awoken_ = true;
    Guarded("Awake", [&] { c->Awake(); });
  }
  if (!c->IsBehaviour() || !go->activeInHierarchy() || !c->IsAlive()) return;
  auto* b = static_cast<Behaviour*>(c);
  if (!b->enabled_ || b->onEnableCalled_) return;
  b->onEnableCalled_ = true;
  ++enabledBehaviours_;
  if (!b->noUpdate_) {
    b->updateSlot_ = static_cast<int>(updateList_.items.size());
    updateList_.items.push_back(b);
  }
  if (!b->noLateUpdate_) {
    b->lateSlot_ = static_cast<int>(lateList_.items.size());
    lateList_.items.push_back(b);
  }
  if (!b->started_ && !b->startQueued_) QueueStart(b);
  Guarded("OnEnable", [&] { b->OnEnable(); });
}

void Engine::QueueStart(Behaviour* b) {
  b->startQueued_ = true;
  pendingStart_.push_back(Handle<Behaviour>(b));
}

void Engine::DeactivateComponent(Component* c, bool objectDeactivated) {
  if (!c->IsBehaviour()) return;
  auto* b = static_cast<Behaviour*>(c);
  if (objectDeactivated) StopRoutines(b);
  if (!b->onEnableCalled_) return;
  b->onEnableCalled_ = false;
  --enabledBehaviours_;
  Unlist(updateList_, b, &Behaviour::updateSlot_);
  Unlist(lateList_, b, &Behaviour::lateSlot_);
  Guarded("OnDisable", [&] { b->OnDisable(); });
}

int Engine::liveBehaviourCount() const { return enabledBehaviours_; }

void Engine::RunPendingStarts() {
  // Starts queued while this walk runs (objects created in Start) run in the same walk.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].Get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    Guarded("Start", [&] { b->Start(); });
  }
  pendingStart_.clear();
}

void Engine::Unlist(UpdateList& list, Behaviour* b, int Behaviour::*slot) {
  if (b->*slot < 0) return;
  list.items[static_cast<size_t>(b->*slot)] = nullptr;
  b->*slot = -1;
  ++list.holes;
}

void Engine::CompactUpdateList(UpdateList& list, int Behaviour::*slot) {
  if (list.holes == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    if (Behaviour* b = list.items[r]) {
      b->*slot = static_cast<int>(w);
      list.items[w++] = b;
    }
  }
  list.items.resize(w);
  list.holes = 0;
}

void Engine::RunUpdates(bool late) {
  UpdateList& list = late ? lateList_ : updateList_;
  int Behaviour::*slot = late ? &Behaviour::lateSlot_ : &Behaviour::updateSlot_;
  CompactUpdateList(list, slot);
  // Behaviours enabled during the walk wait for their Start and the next frame.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list.items[i];
    if (!b || !b->started_) continue;
    try {
      if (late) {
        b->LateUpdate();
        if (b->noLateUpdate_) [[unlikely]] Unlist(list, b, slot);
      } else {
        b->Update();
        if (b->noUpdate_) [[unlikely]] Unlist(list, b, slot);
      }
    } catch (const std::exception& e) {
      Debug::LogError(std::string("[Engine] exception in Update: ") + e.what());
    }
  }
}

void Engine::TickSystems(FramePhase phase) {
  for (auto& s : systems_)
    if (s.phase == phase) Guarded("system", [&] { s.system->Tick(); });
}

// --- routines ---

RoutineId Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || !owner->IsAlive()) {
    Debug::LogError("[Routine] cannot start a routine on an inactive object '" +
                    (owner->gameObject() ? owner->gameObject()->name : std::string("?")) + "'");
    return {};
  }
  uint64_t id = nextRoutineId_++;
  Routine::Handle h = routine.release();
  routines_.push_back({Handle<Behaviour>(owner), owner, h, id, false});
  uint64_t saved = runningRoutine_;
  runningRoutine_ = id;
  Routine::Begin(h);
  runningRoutine_ = saved;
  // The entry may have moved (routines started inside) and may have been cancelled meanwhile.
  for (auto& e : routines_) {
    if (e.id != id) continue;
    if (e.cancelled || h.promise().finished) {
      e.cancelled = true;
      routinesDirty_ = true;
    }
    break;
  }
  return RoutineId{id};
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id.value && !e.cancelled) {
      e.cancelled = true;
      routinesDirty_ = true;
    }
}

void Engine::StopRoutines(Behaviour* owner) {
  for (auto& e : routines_)
    if (e.ownerKey == owner && !e.cancelled) {
      e.cancelled = true;
      routinesDirty_ = true;
    }
}

void Engine::StepRoutines(bool endOfFrame) {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].cancelled) continue;
    if (!routines_[i].owner) {
      routines_[i].cancelled = true;
      routinesDirty_ = true;
      continue;
    }
    uint64_t id = routines_[i].id;
    Routine::Handle h = routines_[i].handle;
    uint64_t saved = runningRoutine_;
    runningRoutine_ = id;
    bool finished = Routine::Step(h, endOfFrame);
    runningRoutine_ = saved;
    if (finished) {
      routines_[i].cancelled = true;
      routinesDirty_ = true;
    }
  }
  if (!routinesDirty_ || runningRoutine_ != 0) return;
  // Destroy cancelled chains only here, never while one of them is executing.
  routinesDirty_ = false;
  // Routines end every few frames: the list of ended ones keeps its buffer. A destructor that ends up
  // here again finds the spare taken and uses a buffer of its own.
  thread_local std::vector<Routine::Handle> spare;
  std::vector<Routine::Handle> dead = std::move(spare);
  dead.clear();
  std::erase_if(routines_, [&](RoutineEntry& e) {
    if (e.cancelled) dead.push_back(e.handle);
    return e.cancelled;
  });
  for (auto h : dead) h.destroy();
  dead.clear();
  spare = std::move(dead);
}

// --- delayed calls ---

void Engine::AddInvoke(Behaviour* owner, std::string tag, std::function<void()> fn, double delay, double rate) {
  invokes_.push_back({Handle<Behaviour>(owner), owner, std::move(tag), std::move(fn),
                      timeState.time + std::max(delay, 0.0), rate, false});
}

void Engine::CancelInvokes(Behaviour* owner, const std::string* tag) {
  for (auto& e : invokes_)
    if (e.ownerKey == owner && (!tag || e.tag == *tag)) e.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour* owner, const std::string* tag) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.ownerKey == owner && (!tag || e.tag == *tag)) return true;
  return false;
}

void Engine::RunInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled) continue;
    if (!invokes_[i].owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (timeState.time < invokes_[i].next) continue;
    std::function<void()> fn;
    if (invokes_[i].rate >= 0) {
      invokes_[i].next += invokes_[i].rate;
      fn = invokes_[i].fn;  // the entry stays; the call may add entries and move the vector
    } else {
      invokes_[i].cancelled = true;
      fn = std::move(invokes_[i].fn);
    }
    Guarded("delayed call", fn);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// --- application ---

void Engine::NotifyApplicationPause(bool paused) {
  for (Behaviour* b : FindObjectsOfType<Behaviour>(false)) Guarded("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  for (Behaviour* b : FindObjectsOfType<Behaviour>(false)) Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

// --- Time facade ---

double Time::deltaTime() { return Engine::Current().timeState.deltaTime; }
double Time::unscaledDeltaTime() { return Engine::Current().timeState.unscaledDeltaTime; }
double Time::time() { return Engine::Current().timeState.time; }
double Time::unscaledTime() { return Engine::Current().timeState.unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().timeState.realtime; }
int64_t Time::frameCount() { return Engine::Current().timeState.frameCount; }
double Time::timeScale() { return Engine::Current().timeState.timeScale; }
void Time::SetTimeScale(double scale) { Engine::Current().timeState.timeScale = scale < 0 ? 0 : scale; }
double Time::maximumDeltaTime() { return Engine::Current().timeState.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(double s) { Engine::Current().timeState.maximumDeltaTime = s > 0 ? s : 1.0 / 3.0; }

namespace {
std::function<double()>& WallSource() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double WallClock::UnixSeconds() {
  if (auto& s = WallSource()) return s();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
void WallClock::SetSource(std::function<double()> source) { WallSource() = std::move(source); }

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
