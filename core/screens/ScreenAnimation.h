#pragma once
// The open and close animations shared by managed screens and light panels. SCALE pops the content
// (0.6 → 1.1 → 1.0 on opening, 1.0 → 1.1 → 0.6 on closing) and fades the dim overlay, all in real time
// so it also plays while the game is paused; NONE, and any value it does not know, completes at once.
// Starting an animation stops the one still running, so a screen re-opened while it closes is not then
// closed by the earlier animation's end.
#include <functional>

#include "core/screens/PanelAnimationType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class ScreenAnimation {
 public:
  static constexpr float kStartScale = 0.6f;
  static constexpr float kOvershootScale = 1.1f;
  static constexpr float kOverlayAlpha = 0.4f;

  // `done` runs when the animation ends, unless `owner` is destroyed first or another animation
  // starts. SCALE activates `owner` first. `content` and `overlay` may be null.
  void Show(PanelAnimationType type, engine::GameObject* owner, engine::Transform* content, engine::Image* overlay,
            std::function<void()> done);
  void Hide(PanelAnimationType type, engine::GameObject* owner, engine::Transform* content, engine::Image* overlay,
            std::function<void()> done);
  // Stops the running animation without finishing it.
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(sequence_); }

 private:
  engine::Handle<engine::Tween> sequence_;
  engine::Handle<engine::Tween> fade_;
};
