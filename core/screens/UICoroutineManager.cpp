/*
 * Builds UI animations as coroutines that advance once a frame. Most methods turn their raw target
 * pointers into handles, wrap one frame's work in a lambda that takes a 0..1 fraction, and pass it
 * with the callback to Animate, which owns the clock. The lambda looks its target up again on each
 * frame and returns false once it is gone, which ends the routine and drops the callback.
 * IEScaleBlurIncrease runs its own loop because it can restart, and the delays wait without a
 * step.
 */
#include "core/screens/UICoroutineManager.h"

#include <algorithm>
#include <cmath>

#include "core/screens/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using Action = UICoroutineManager::Action;

// The shared frame step: each frame either ends (callback) or adds the frame's game time and applies
// `step` with the clamped fraction. `step` returns false when its target is gone. Callers hold it in a
// named local before awaiting it: g++ 12 destroys the temporaries of a co_await expression twice.
engine::Routine Animate(float duration, std::function<bool(float)> step, Action callback) {
  // Time is added before the step, so the first frame already shows progress: with duration 0.5
  // and frames of 0.25 the fractions are 0.5 and 1, and the callback runs on the third resume. A
  // duration of zero or less skips the loop, so no step applies the end value and the callback
  // runs at once.
  float elapsed = 0.0f;
  while (elapsed < duration) {  // false for NaN too
    elapsed += static_cast<float>(engine::Time::deltaTime());
    // Past 1 OutCirc takes the root of a negative and OutQuad falls back below the end value.
    float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Leaving here bypasses the callback below, so a callback can't count on running when the
    // target may be destroyed midway.
    if (!step(f)) co_return;
    co_await engine::NextFrame{};
  }
  if (callback) callback();
}

float OutCirc(float f) { return Ease::Instance().OutCirc(f); }

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

// The anchored position has only x and y, so z comes from the local position; this lets a move
// between two rects interpolate depth as well.
engine::Vector3 Anchored3D(const engine::RectTransform* rt) {
  engine::Vector2 a = rt->anchoredPosition();
  return {a.x, a.y, rt->localPosition().z};
}

void SetAnchored3D(engine::RectTransform* rt, engine::Vector3 p) {
  rt->SetAnchoredPosition({p.x, p.y});
  // Read after the anchored position is set, so the x and y written back are the ones that call
  // left and only z changes. Reading it earlier would write the old x and y back.
  engine::Vector3 local = rt->localPosition();
  local.z = p.z;
  rt->SetLocalPosition(local);
}

void SetImageAlpha(engine::Image* image, float alpha) {
  engine::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}
}  // namespace

engine::Routine UICoroutineManager::IEDelay(float duration, Action callback) {
  if (duration > 0.0f) {
    co_await engine::WaitSeconds{duration};
  } else {
    // A zero, negative or NaN duration still gives up one frame, so the callback never runs inside
    // the call that first resumes the routine.
    co_await engine::NextFrame{};
  }
  if (callback) callback();
}

// Not a coroutine itself: it hands back the routine of IEDelay. As the object is ignored,
// destroying it does not cancel the callback.
engine::Routine UICoroutineManager::IEDelayHide(engine::GameObject*, float duration, Action callback) {
  return IEDelay(duration, std::move(callback));
}

engine::Routine UICoroutineManager::IEScale(engine::GameObject* object, float duration, float startScale,
                                            float endScale, EaseType easeType, Action callback) {
  // The lambda outlives this statement by many frames, so it captures a handle that can be tested
  // each time instead of the raw pointer.
  engine::Handle<engine::GameObject> target = object;
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::GameObject* go = target.Get();
        if (!go) return false;
        // From 1 to 0.95 with an eased value of 0.5, s is 0.975; an axis now at -1 becomes -0.975.
        // The sign is read from the current scale on each frame, the size from the two given
        // scales alone.
        float s = startScale + (endScale - startScale) * Ease::Instance().GetValue(f, easeType);
        engine::Vector3 current = go->transform()->localScale();
        // A mirrored object stays mirrored.
        go->transform()->SetLocalScale({current.x < 0 ? -s : s, current.y < 0 ? -s : s, current.z < 0 ? -s : s});
        return true;
      },
      std::move(callback));
  co_await animation;
}

engine::Routine UICoroutineManager::IEMoveEffect(engine::GameObject* object, engine::Vector3 startPos,
                                                 engine::Vector3 endPos, float duration, Action callback) {
  engine::Handle<engine::GameObject> target = object;
  // Activation happens when the routine first runs, not when it is created. A null object is
  // passed over here and then ends the animation at its first step.
  if (target) target->SetActive(true);
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::GameObject* go = target.Get();
        if (!go) return false;
        go->transform()->SetPosition(Lerp(startPos, endPos, OutCirc(f)));
        return true;
      },
      std::move(callback));
  co_await animation;
}

engine::Routine UICoroutineManager::IEMoveEffect(engine::GameObject* object, engine::RectTransform* startPos,
                                                 engine::RectTransform* endPos, float duration, Action callback) {
  engine::Handle<engine::GameObject> target = object;
  engine::Handle<engine::RectTransform> from = startPos, to = endPos;
  if (target) target->SetActive(true);
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::GameObject* go = target.Get();
        // An object whose transform is not a RectTransform ends the routine without its callback,
        // as does the loss of either end rect.
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt || !from || !to) return false;
        // The anchored positions are used as they are, with no conversion between parents or
        // anchors, so the three rects need a common frame of reference for the object to meet the
        // end rect on screen.
        engine::Vector3 a = Anchored3D(from.Get()), b = Anchored3D(to.Get());
        SetAnchored3D(rt, Lerp(a, b, OutCirc(f)));
        return true;
      },
      std::move(callback));
  co_await animation;
}

engine::Routine UICoroutineManager::IEMove(engine::GameObject* object, engine::Vector3 startPos, engine::Vector3 endPos,
                                           float duration, Action callback) {
  engine::Handle<engine::GameObject> target = object;
  if (target) target->SetActive(true);
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::GameObject* go = target.Get();
        if (!go) return false;
        // The raw fraction is used in place of OutCirc, which gives constant speed.
        go->transform()->SetPosition(Lerp(startPos, endPos, f));
        return true;
      },
      std::move(callback));
  co_await animation;
}

engine::Routine UICoroutineManager::IEMoveBlurEffect(engine::GameObject* object, engine::Vector3 startPos,
                                                     engine::Vector3 endPos, float minBlur, float maxBlur, bool isBlur,
                                                     float duration, Action callback) {
  engine::Handle<engine::GameObject> target = object;
  if (target) target->SetActive(true);
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::GameObject* go = target.Get();
        if (!go) return false;
        float k = OutCirc(f);
        go->transform()->SetPosition(Lerp(startPos, endPos, k));
        // With minBlur 0.2 and maxBlur 1, v runs from 0.8 at k = 0 to 0 at k = 1. So isBlur fades
        // the image from 0.8 to 0, and otherwise alpha rises from 0.2 to 1. An object without an
        // Image just moves.
        float v = maxBlur - (minBlur + (maxBlur - minBlur) * k);
        if (auto* image = go->GetComponent<engine::Image>()) SetImageAlpha(image, isBlur ? v : 1.0f - v);
        return true;
      },
      std::move(callback));
  co_await animation;
}

engine::Routine UICoroutineManager::IEFillAmount(engine::Image* image, float start, float end, float duration,
                                                 Action callBack) {
  engine::Handle<engine::Image> target = image;
  // Unlike a move, a missing image still runs the callback, so a sequence chained on it goes on.
  // The fill amount stays as it was, and activity is checked at the start only.
  if (!target || !target->gameObject()->activeInHierarchy()) {
    if (callBack) callBack();
    co_return;
  }
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::Image* img = target.Get();
        if (!img) return false;
        img->SetFillAmount(start + (end - start) * OutCirc(f));
        return true;
      },
      std::move(callBack));
  co_await animation;
}

engine::Routine UICoroutineManager::IEFillAmount(engine::Image* image, float duration, Action callBack) {
  engine::Handle<engine::Image> target = image;
  // Activating first means there is no inactive case to skip here; a null image ends at the first
  // step without the callback.
  if (target) target->gameObject()->SetActive(true);
  engine::Routine animation = Animate(
      duration,
      [=](float f) {
        engine::Image* img = target.Get();
        if (!img) return false;
        img->SetFillAmount(OutCirc(f));
        return true;
      },
      std::move(callBack));
  co_await animation;
}

engine::Routine UICoroutineManager::IEFillAmount(engine::Image* image, engine::RectTransform* hight, float start,
                                                 float end, float duration, float hideHight, Action callBack) {
  engine::Handle<engine::Image> target = image;
  engine::Handle<engine::RectTransform> marker = hight;
  if (!target || !target->gameObject()->activeInHierarchy()) {
    if (callBack) callBack();
    co_return;
  }
  engine::Routine animation = Animate(
      duration,
      [=, this](float f) {
        engine::Image* img = target.Get();
        if (!img) return false;
        img->SetFillAmount(start + (end - start) * OutCirc(f));
        // The fill amount is read back from the image after it is set, so the marker follows what
        // the image holds. A marker that is gone is ignored by UpdateHightImage and the fill
        // carries on. This call is why the lambda captures this, so the manager must outlive the
        // routine.
        UpdateHightImage(img->rectTransform(), marker.Get(), img->fillAmount(), hideHight);
        return true;
      },
      std::move(callBack));
  co_await animation;
}

engine::Routine UICoroutineManager::IEScaleBlurIncrease(engine::Image* image, float duration, float minScale,
                                                        float maxScale, float minBlur, float maxBlur, bool forever,
                                                        Action) {
  engine::Handle<engine::Image> target = image;
  float elapsed = 0.0f;
  while (true) {
    // Written as a negation so that a NaN duration counts as finished. On a restart the time
    // beyond the duration is discarded, not carried into the next round.
    if (!(elapsed < duration)) {
      if (!forever) co_return;
      elapsed = 0.0f;
    }
    elapsed += static_cast<float>(engine::Time::deltaTime());
    float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    engine::Image* img = target.Get();
    if (!img) co_return;
    float s = minScale + (maxScale - minScale) * OutCirc(f);
    img->transform()->SetLocalScale({s, s, s});
    // Alpha falls from maxBlur - minBlur to 0. It follows InCirc while the scale follows OutCirc,
    // so most of the growth comes early and most of the fade late.
    SetImageAlpha(img, maxBlur - (minBlur + (maxBlur - minBlur) * Ease::Instance().InCirc(f)));
    co_await engine::NextFrame{};
  }
}

engine::Routine UICoroutineManager::IEBlur(engine::Color color, float startBlur, float endBlur, float duration,
                                           Action callback) {
  // Only a private copy changes; nothing on screen is touched.
  engine::Routine animation = Animate(
      duration,
      [color, startBlur, endBlur](float f) mutable {
        color.a = startBlur + (endBlur - startBlur) * f;
        return true;
      },
      std::move(callback));
  co_await animation;
}

void UICoroutineManager::UpdateHightImage(engine::RectTransform* imageStat, engine::RectTransform* imageHight,
                                          float fillAmount, float hideHight) {
  if (!imageStat || !imageHight) return;
  // A fill equal to hideHight still shows the marker. The marker is switched back on below, so it
  // returns when the fill rises again.
  if (fillAmount < hideHight) {
    imageHight->gameObject()->SetActive(false);
    return;
  }
  imageHight->gameObject()->SetActive(true);
  float width = imageStat->rect().width;
  engine::Vector2 p = imageHight->anchoredPosition();
  // Takes the bar's anchored x as its centre: at x 50, width 200 and fill 0.25 the marker goes to
  // 50 - 100 + 50 = 0. The marker's y is kept.
  p.x = imageStat->anchoredPosition().x - width * 0.5f + width * fillAmount;
  imageHight->SetAnchoredPosition(p);
}

void UICoroutineManager::SetColor(engine::Image* image, float color) {
  if (image) SetImageAlpha(image, color);
}

void UICoroutineManager::SetColor(engine::Text* text, float color) {
  if (!text) return;
  engine::Color c = text->color();
  c.a = color;
  text->SetColor(c);
}
