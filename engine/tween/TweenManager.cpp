/*
 * Holds the tweens, steps the free-standing ones each frame, and offers bulk kills by target, by
 * id or for everything. Tick advances tweens through Goto and then frees the killed ones. The kill
 * methods only mark tweens dead, leaving removal to the next Compact. They gather handles before
 * killing, because completion callbacks may create or kill tweens and so change the list being
 * walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(TweenManager, FramePhase::Tweens);

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Engine::Current().System<TweenManager>(); }

void TweenManager::Tick() {
  const double dt = Time::deltaTime();
  const double realDt = Time::unscaledDeltaTime();
  // A callback may append to tweens_ and reallocate it, so the loop uses indices and a fixed
  // count. The Tween pointer stays good because only the owning pointers move.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->parent_ || t->paused_) continue;
    if (!t->TargetAlive()) {
      t->MarkKilled();
      continue;
    }
    // The try sits inside the loop so that one failing callback ends its own tween and the others
    // still advance.
    try {
      t->Goto(t->position_ + (t->realTime_ ? realDt : dt));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("[Tween] exception in a tween callback: ") + e.what());
      t->MarkKilled();
    } catch (...) {
      Debug::LogError("[Tween] unknown exception in a tween callback");
      t->MarkKilled();
    }
  }
  // Erasing during the loop would shift the indices and could free a tween whose callback is still
  // running.
  Compact();
}

void TweenManager::Compact() {
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

int TweenManager::Kill(const Object* target, bool complete) {
  // target() is null for a tween whose object is gone, so a null argument would otherwise match
  // those.
  if (!target) return 0;
  std::vector<Handle<Tween>> roots;
  for (auto& t : tweens_) {
    if (t->killed_ || t->target() != target) continue;
    Tween* root = t.get();
    while (root->parent_) root = root->parent_;
    Handle<Tween> h(root);
    // A sequence with two children on the same target is listed, killed and counted once.
    if (std::find(roots.begin(), roots.end(), h) == roots.end()) roots.push_back(h);
  }
  int n = 0;
  for (auto& h : roots) {
    if (Tween* t = h.Get()) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  std::vector<Handle<Tween>> roots;
  // Only roots are matched; the id of a tween inside a sequence is not considered.
  for (auto& t : tweens_)
    if (!t->killed_ && !t->parent_ && t->id() == id) roots.emplace_back(t.get());
  int n = 0;
  for (auto& h : roots) {
    if (Tween* t = h.Get()) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

// Tweens created by completion callbacks during this call survive it, since the roots were
// collected beforehand.
int TweenManager::KillAll(bool complete) {
  std::vector<Handle<Tween>> roots;
  for (auto& t : tweens_)
    if (!t->killed_ && !t->parent_) roots.emplace_back(t.get());
  int n = 0;
  for (auto& h : roots) {
    if (Tween* t = h.Get()) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

// Paused tweens are included, and a sequence counts as one whatever it holds.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto& t : tweens_) n += (!t->killed_ && !t->parent_) ? 1 : 0;
  return n;
}

}  // namespace engine
