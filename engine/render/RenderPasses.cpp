/*
 * Keeps a table of draw passes for each engine and runs them in ascending order on RunAll. The
 * static methods look up the current engine's table; without an engine, Add logs an error and
 * returns 0, while Remove and RunAll do nothing. Renderer release listeners are separate: one list
 * serves the whole process.
 */
#include "engine/render/RenderPasses.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The passes of one engine. Passes may add or remove passes while they run: additions wait for the
// next frame, removals take effect at once.
class RenderPassTable : public EngineSystem {
 public:
  struct Entry {
    int id;
    int order;
    RenderPasses::Pass pass;
    bool removed;
  };

  // During a run the entry goes to pending_, because growing entries_ could move the pass that is
  // executing.
  int Add(int order, RenderPasses::Pass pass) {
    int id = nextId_++;
    (running_ ? pending_ : entries_).push_back({id, order, std::move(pass), false});
    if (!running_) Sort();
    return id;
  }

  // During a run only the flag is set: erasing would shift entries under RunAll's index and could
  // destroy the running pass. An unknown id changes nothing.
  void Remove(int id) {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (e.id == id) e.removed = true;
    if (!running_) Compact();
  }

  void RunAll(RenderContext& ctx) {
    if (running_) return;  // a pass rendering the frame again would recurse forever
    running_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      // Catching around each pass lets the later ones still draw and makes sure running_ is reset
      // below.
      try {
        entries_[i].pass(ctx);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("[Render] exception in a draw pass: ") + e.what());
      } catch (...) {
        Debug::LogError("[Render] unknown exception in a draw pass");
      }
    }
    running_ = false;
    for (auto& e : pending_) entries_.push_back(std::move(e));
    pending_.clear();
    Compact();
    Sort();
  }

 private:
  // Ids grow with each Add, so sorting by (order, id) keeps equal orders in the order added.
  void Sort() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::erase_if(pending_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  int nextId_ = 1;
  bool running_ = false;
};

ENGINE_REGISTER_SYSTEM(RenderPassTable, FramePhase::Tweens);

RenderPassTable* Table() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().System<RenderPassTable>();
}

}  // namespace

int RenderPasses::Add(int order, Pass pass) {
  RenderPassTable* t = Table();
  if (!t || !pass) {
    Debug::LogError(t ? "[Render] empty draw pass refused" : "[Render] draw pass added with no engine");
    // Ids start at 1, so 0 never names a pass.
    return 0;
  }
  return t->Add(order, std::move(pass));
}

void RenderPasses::Remove(int id) {
  if (RenderPassTable* t = Table()) t->Remove(id);
}

void RenderPasses::RunAll(RenderContext& ctx) {
  if (RenderPassTable* t = Table()) t->RunAll(ctx);
}

namespace {
std::vector<RenderPasses::ReleaseListener>& ReleaseListeners() {
  // Built on first use, so listeners can register during static initialisation in any order.
  static std::vector<RenderPasses::ReleaseListener> listeners;
  return listeners;
}
}  // namespace

bool RenderPasses::AddRendererReleaseListener(ReleaseListener listener) {
  ReleaseListeners().push_back(listener);
  // The constant result lets a static variable's initialiser do the registering.
  return true;
}

void RenderPasses::NotifyRendererReleased(SDL_Renderer* renderer) {
  for (ReleaseListener l : ReleaseListeners()) l(renderer);
}

}  // namespace engine
