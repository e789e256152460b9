#pragma once
// Frame-stepped UI animations (a delay, a scale, a move, a fill) built as routines. Nothing moves until
// the caller starts the routine on one of its own components, so it stops with that component. Each
// step adds the frame's game time; the step fraction is clamped to 0..1, so the last step lands exactly
// on the end value, and the callback runs one frame after it. A routine whose target is gone ends
// without its callback.
#include <functional>

#include "core/Singleton.h"
#include "core/screens/EaseType.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UICoroutineManager : public Singleton<UICoroutineManager> {
 public:
  using Action = std::function<void()>;

  // Waits `duration` seconds of game time (one frame when not positive), then runs the callback.
  engine::Routine IEDelay(float duration, Action callback);
  // The same; the object is not touched.
  engine::Routine IEDelayHide(engine::GameObject* object, float duration, Action callback);
  // Uniform local scale along the curve; an axis whose scale is negative stays mirrored.
  engine::Routine IEScale(engine::GameObject* object, float duration, float startScale, float endScale,
                          EaseType easeType, Action callback);
  // Activates the object and moves its world position along OutCirc.
  engine::Routine IEMoveEffect(engine::GameObject* object, engine::Vector3 startPos, engine::Vector3 endPos,
                               float duration, Action callback);
  // Activates the object and moves its anchored position between two rects' anchored positions (read
  // again each frame) along OutCirc.
  engine::Routine IEMoveEffect(engine::GameObject* object, engine::RectTransform* startPos,
                               engine::RectTransform* endPos, float duration, Action callback);
  // Activates the object and moves it linearly.
  engine::Routine IEMove(engine::GameObject* object, engine::Vector3 startPos, engine::Vector3 endPos, float duration,
                         Action callback);
  // IEMoveEffect, plus the object's image alpha from the blur range.
  engine::Routine IEMoveBlurEffect(engine::GameObject* object, engine::Vector3 startPos, engine::Vector3 endPos,
                                   float minBlur, float maxBlur, bool isBlur, float duration, Action callback);
  // Fill amount along OutCirc; an image inactive at the start completes at once.
  engine::Routine IEFillAmount(engine::Image* image, float start, float end, float duration, Action callBack);
  // Activates the image and fills it from 0 to 1 along OutCirc.
  engine::Routine IEFillAmount(engine::Image* image, float duration, Action callBack);
  // The start/end fill, keeping the marker `hight` at the fill's edge.
  engine::Routine IEFillAmount(engine::Image* image, engine::RectTransform* hight, float start, float end,
                               float duration, float hideHight, Action callBack);
  // Grows the image and fades it; with `forever` it loops until its component stops it. The callback is
  // never run.
  engine::Routine IEScaleBlurIncrease(engine::Image* image, float duration, float minScale, float maxScale,
                                      float minBlur, float maxBlur, bool forever, Action callback);
  // Steps a private copy of the colour; touches nothing; runs the callback after `duration`.
  engine::Routine IEBlur(engine::Color color, float startBlur, float endBlur, float duration, Action callback);

  // Hides the marker below `hideHight`, else puts it at the right edge of the bar's filled part.
  void UpdateHightImage(engine::RectTransform* imageStat, engine::RectTransform* imageHight, float fillAmount,
                        float hideHight);
  // Keeps the colour and sets its alpha.
  void SetColor(engine::Image* image, float color);
  void SetColor(engine::Text* text, float color);
};
