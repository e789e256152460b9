/*
 * Builds the pop and fade tweens that open and close a screen. Show and Hide both stop the running
 * pair first, then either call `done` at once or start a two-step scale sequence with a separate
 * overlay fade. Only the sequence carries `done`; the fade just runs beside it.
 */
#include "core/screens/ScreenAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

struct Step {
  float scale;
  double seconds;
};

// One real-time sequence of two scale steps on `content` (or the same length of waiting without it).
engine::Sequence& Pop(engine::GameObject* owner, engine::Transform* content, Step first, Step second,
                      engine::Ease ease) {
  engine::Sequence& s = engine::Tweens::NewSequence();
  if (content) {
    s.Append(engine::Tweens::Scale(content, first.scale, first.seconds).SetEase(ease));
    s.Append(engine::Tweens::Scale(content, second.scale, second.seconds).SetEase(ease));
  } else {
    // Keeps `done` on the same schedule without content: 0.2 + 0.1 = 0.3 seconds for Show, 0.1 +
    // 0.1 = 0.2 for Hide.
    s.AppendInterval(first.seconds + second.seconds);
  }
  s.SetRealTime(true).SetTarget(owner);
  return s;
}

}  // namespace

void ScreenAnimation::Stop() {
  if (engine::Tween* t = sequence_.Get()) t->Kill(false);
  if (engine::Tween* t = fade_.Get()) t->Kill(false);
  sequence_ = nullptr;
  fade_ = nullptr;
}

void ScreenAnimation::Show(PanelAnimationType type, engine::GameObject* owner, engine::Transform* content,
                           engine::Image* overlay, std::function<void()> done) {
  Stop();
  if (type != PanelAnimationType::SCALE || !owner) {
    if (done) done();
    return;
  }
  if (content) content->SetLocalScale(engine::Vector3::one() * kStartScale);
  if (overlay) overlay->SetAlpha(0.0f);
  // Activated after scale and alpha are at their start values, so the screen does not appear at
  // full size first.
  owner->SetActive(true);
  engine::Sequence& s = Pop(owner, content, {kOvershootScale, 0.2}, {1.0f, 0.1}, engine::Ease::OutQuad);
  if (done) s.OnComplete(std::move(done));
  sequence_ = &s;
  if (overlay) {
    // Starts from the overlay's own colour, so only its alpha changes, from 0 to kOverlayAlpha.
    engine::Color to = overlay->color();
    to.a = kOverlayAlpha;
    fade_ = &engine::Tweens::ColorTo(overlay, to, 0.3).SetRealTime(true);
  }
}

void ScreenAnimation::Hide(PanelAnimationType type, engine::GameObject* owner, engine::Transform* content,
                           engine::Image* overlay, std::function<void()> done) {
  Stop();
  if (type != PanelAnimationType::SCALE || !owner) {
    if (done) done();
    return;
  }
  engine::Sequence& s = Pop(owner, content, {kOvershootScale, 0.1}, {kStartScale, 0.1}, engine::Ease::InQuad);
  if (done) s.OnComplete(std::move(done));
  sequence_ = &s;
  if (overlay) fade_ = &engine::Tweens::Fade(overlay, 0.0f, 0.15).SetRealTime(true);
}
