#pragma once
// The game's easing helpers over the engine's one ease table. x is not limited to 0..1; callers that
// step past the end clamp their own fraction.
#include "core/Singleton.h"
#include "core/screens/EaseType.h"

class Ease : public Singleton<Ease> {
 public:
  // NONE gives x; a value outside the enumeration logs "don't found type: <value>" and gives x.
  float GetValue(float x, EaseType type) const;

  float InSine(float x) const;
  float OutSine(float x) const;
  float InOutSine(float x) const;
  float InQuad(float x) const;
  float OutQuad(float x) const;
  float InCubic(float x) const;
  float OutCubic(float x) const;
  float OutQuart(float x) const;
  float InOutQuart(float x) const;
  float InQuint(float x) const;
  float OutQuint(float x) const;
  float InOutQuint(float x) const;
  float InExpo(float x) const;
  float OutExpo(float x) const;
  float InOutExpo(float x) const;
  float InCirc(float x) const;
  float OutCirc(float x) const;
  float InOutCirc(float x) const;
  float InBack(float x) const;
  float OutBack(float x) const;
  float InOutBack(float x) const;
  float InElastic(float x) const;
  float OutElastic(float x) const;
  float InOutElastic(float x) const;
  float InBounce(float x) const;
  float OutBounce(float x) const;
  float InOutBounce(float x) const;
};
