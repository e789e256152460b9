#pragma once
// Owns the tweens of one engine and advances the free-standing ones in the frame's tween phase. Tweens
// created during that phase (in a callback) start moving on the next frame. Killed tweens are freed
// after the phase, so references from the same frame stay valid.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager : public EngineSystem {
 public:
  ~TweenManager() override;
  void Tick() override;

  // The current engine's manager.
  static TweenManager& Current();

  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto t = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *t;
    tweens_.push_back(std::move(t));
    return ref;
  }

  // Kills every tween animating `target`, and every sequence holding one. Returns how many roots died.
  int Kill(const Object* target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  // Free-standing tweens still alive.
  int ActiveCount() const;

 private:
  void Compact();
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
