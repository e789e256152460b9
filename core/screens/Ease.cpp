/*
 * Evaluates easing curves by handing an EaseType and a fraction to the engine's ease table. The
 * named methods each fix one curve and go straight to the shared helper, while GetValue takes the
 * curve as a value and checks it first. No state is kept, so calls are independent and may come in
 * any order.
 */
#include "core/screens/Ease.h"

#include <string>

#include "core/Log.h"
#include "engine/tween/Ease.h"

namespace {
// The engine table lists Linear first and then the curves in EaseType order.
float Curve(EaseType type, float x) {
  // The shift by one skips Linear: the EaseType with value 0 reads engine entry 1, value 5 reads
  // entry 6. Both enumerations must keep the same order, or every curve after the difference
  // silently becomes another one.
  return engine::Easing::Evaluate(static_cast<engine::Ease>(static_cast<int>(type) + 1), x);
}
}  // namespace

float Ease::GetValue(float x, EaseType type) const {
  int value = static_cast<int>(type);
  if (type == EaseType::NONE) return x;
  // This test protects the unchecked cast in Curve. InOutBounce is the upper bound, so a curve
  // added behind it is logged and treated as linear until the bound moves with it.
  if (value < 0 || value > static_cast<int>(EaseType::InOutBounce)) {
    Log::Error("don't found type: " + std::to_string(value));
    return x;
  }
  return Curve(type, x);
}

float Ease::InSine(float x) const { return Curve(EaseType::InSine, x); }
float Ease::OutSine(float x) const { return Curve(EaseType::OutSine, x); }
float Ease::InOutSine(float x) const { return Curve(EaseType::InOutSine, x); }
float Ease::InQuad(float x) const { return Curve(EaseType::InQuad, x); }
float Ease::OutQuad(float x) const { return Curve(EaseType::OutQuad, x); }
float Ease::InCubic(float x) const { return Curve(EaseType::InCubic, x); }
float Ease::OutCubic(float x) const { return Curve(EaseType::OutCubic, x); }
float Ease::OutQuart(float x) const { return Curve(EaseType::OutQuart, x); }
float Ease::InOutQuart(float x) const { return Curve(EaseType::InOutQuart, x); }
float Ease::InQuint(float x) const { return Curve(EaseType::InQuint, x); }
float Ease::OutQuint(float x) const { return Curve(EaseType::OutQuint, x); }
float Ease::InOutQuint(float x) const { return Curve(EaseType::InOutQuint, x); }
float Ease::InExpo(float x) const { return Curve(EaseType::InExpo, x); }
float Ease::OutExpo(float x) const { return Curve(EaseType::OutExpo, x); }
float Ease::InOutExpo(float x) const { return Curve(EaseType::InOutExpo, x); }
float Ease::InCirc(float x) const { return Curve(EaseType::InCirc, x); }
float Ease::OutCirc(float x) const { return Curve(EaseType::OutCirc, x); }
float Ease::InOutCirc(float x) const { return Curve(EaseType::InOutCirc, x); }
float Ease::InBack(float x) const { return Curve(EaseType::InBack, x); }
float Ease::OutBack(float x) const { return Curve(EaseType::OutBack, x); }
float Ease::InOutBack(float x) const { return Curve(EaseType::InOutBack, x); }
float Ease::InElastic(float x) const { return Curve(EaseType::InElastic, x); }
float Ease::OutElastic(float x) const { return Curve(EaseType::OutElastic, x); }
float Ease::InOutElastic(float x) const { return Curve(EaseType::InOutElastic, x); }
float Ease::InBounce(float x) const { return Curve(EaseType::InBounce, x); }
float Ease::OutBounce(float x) const { return Curve(EaseType::OutBounce, x); }
float Ease::InOutBounce(float x) const { return Curve(EaseType::InOutBounce, x); }
