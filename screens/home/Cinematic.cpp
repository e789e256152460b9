/*
 * Plays child objects one after another as a video on unscaled time, then fades an overlay in and
 * out and switches its own object off. Enabling resets the clocks and starts Prepare, which waits
 * on times that only Update advances. A tap and the approaching end of the video both lead to
 * StartFadeOut, and the two fade flags keep a second fade from starting over the first. The end of
 * the fade sets a static flag, which makes later enables hide the object at once.
 */
#include "screens/home/Cinematic.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Cinematic, "Cinematic");

Cinematic::Cinematic() : curveOverlayAlpha(engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

void Cinematic::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("buttonOverlay", buttonOverlay);
  v("fadeOutDuration", fadeOutDuration);
  v("fadeInDuration", fadeInDuration);
  v("curveOverlayAlpha", curveOverlayAlpha);
  v("imageScreen", imageScreen);
  v("loading", loading);
  v("frameSeconds", frameSeconds);
  v("prepareSeconds", prepareSeconds);
  v("isFadingOut", isFadingOut);
  v("isFadingIn", isFadingIn);
  v("lifeTime", lifeTime);
  v("lifeTimeElapsed", lifeTimeElapsed);
  v("current", current_);
}

void Cinematic::Awake() {
  if (engine::Button* b = buttonOverlay.Get(); b && !wired_) {
    b->onClick.AddListener([this] { OnClickOverlay(); });
    wired_ = true;
  }
}

float Cinematic::VideoLength() const {
  const engine::GameObject* screen = imageScreen.Get();
  // Three frames of 2 seconds give 6 seconds; without a screen the length is 0.
  const int frames = screen ? screen->transform()->childCount() : 0;
  return static_cast<float>(frames) * frameSeconds;
}

void Cinematic::OnEnable() {
  if (isShowedFirstTime) {
    gameObject()->SetActive(false);
    return;
  }
  if (engine::GameObject* l = loading.Get()) l->SetActive(true);
  isFadingOut = isFadingIn = false;
  lifeTime = fadeOutDuration;
  lifeTimeElapsed = 0.0f;
  playing_ = false;
  videoTime_ = 0.0f;
  preparedFor_ = 0.0f;
  SetOverlayAlpha(0.0f);
  ShowFrame(0);
  StartCoroutine(Prepare());
}

void Cinematic::OnDisable() {
  // A later showing starts with the video visible.
  if (engine::GameObject* screen = imageScreen.Get()) screen->SetActive(true);
}

engine::Routine Cinematic::Prepare() {
  co_await engine::WaitUntil([this] { return preparedFor_ >= prepareSeconds; });
  playing_ = true;
  StartCoroutine(HideLoading());
  const float length = VideoLength();
  // With a 6-second video and a 2-second fade, the fade starts at 4 seconds. A video shorter than
  // the fade gives a negative limit, so the fade starts at once.
  co_await engine::WaitUntil([this, length] { return videoTime_ >= length - fadeOutDuration; });
  if (!isFadingOut && !isFadingIn) StartFadeOut();
}

engine::Routine Cinematic::HideLoading() {
  const float half = VideoLength() * 0.5f;
  // A fade also ends the wait, so a skip in the first half takes the loading object away too.
  co_await engine::WaitUntil([this, half] { return videoTime_ > half || isFadingOut || isFadingIn; });
  if (engine::GameObject* l = loading.Get()) l->SetActive(false);
}

void Cinematic::OnClickOverlay() {
  if (!isFadingOut && !isFadingIn) StartFadeOut();
}

void Cinematic::StartFadeOut() {
  isFadingOut = true;
  lifeTime = fadeOutDuration;
  lifeTimeElapsed = 0.0f;
}

void Cinematic::SetOverlayAlpha(float alpha) {
  if (engine::Button* b = buttonOverlay.Get())
    if (engine::Image* image = b->gameObject()->GetComponent<engine::Image>())
      image->SetColor(engine::Color(0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)));
}

void Cinematic::ShowFrame(int index) {
  engine::GameObject* screen = imageScreen.Get();
  if (!screen || index == current_) return;
  engine::Transform* t = screen->transform();
  const int count = t->childCount();
  // Past the last frame the last picture stays on, since the video time keeps growing during the
  // fade.
  if (index >= count) return;
  current_ = index;
  for (int j = 0; j < count; ++j) t->GetChild(j)->gameObject()->SetActive(j == index);
}

void Cinematic::Update() {
  // Real time: the intro plays out whatever the game's time scale is.
  const float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  if (!playing_) preparedFor_ += dt;
  if (playing_) {
    videoTime_ += dt;
    if (frameSeconds > 0.0f) ShowFrame(static_cast<int>(videoTime_ / frameSeconds));
  }
  if (isFadingOut) {
    // A zero duration evaluates the curve at its end instead of dividing by zero.
    const float opacity = curveOverlayAlpha.Evaluate(lifeTime > 0.0f ? lifeTimeElapsed / lifeTime : 1.0f);
    SetOverlayAlpha(opacity);
    lifeTimeElapsed += dt;
    if (lifeTimeElapsed >= lifeTime) {
      isFadingOut = false;
      isFadingIn = true;
      lifeTime = fadeInDuration;
      lifeTimeElapsed = 0.0f;
      // The video goes off between the two fades, so the second one reveals what lies behind it.
      if (engine::GameObject* screen = imageScreen.Get()) screen->SetActive(false);
    }
  } else if (isFadingIn) {
    // The same curve runs backwards: 0.25 seconds into a 1-second fade evaluates it at 0.75.
    const float opacity = curveOverlayAlpha.Evaluate(lifeTime > 0.0f ? 1.0f - lifeTimeElapsed / lifeTime : 0.0f);
    SetOverlayAlpha(opacity);
    lifeTimeElapsed += dt;
    if (lifeTimeElapsed >= lifeTime) {
      isFadingIn = false;
      isShowedFirstTime = true;
      gameObject()->SetActive(false);
    }
  }
}
