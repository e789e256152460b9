/*
 * Turns a linear fraction into an eased one, and converts curves to and from their names. Evaluate
 * picks a formula per enum value, with the bounce and integer power helpers shared between
 * families. Name and FromName both read one table indexed by the enum's integer value, so enum and
 * table must stay in step. There is no mutable state, so the result depends on the arguments
 * alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float c1 = 1.70158f;
constexpr float c2 = 2.5949094f;  // c1 * 1.525
constexpr float c3 = 2.70158f;    // c1 + 1
constexpr float c4 = 2.0943952f;  // 2π/3
constexpr float c5 = 1.3962635f;  // 2π/4.5

// Four parabolas joined where each reaches 1. The first hits 1 at x = 1/2.75; the second bottoms
// out at 0.75 when x = 1.5/2.75 and is back at 1 by 2/2.75. The last gives 7.5625 * (0.125/2.75)^2
// + 0.984375 = 1 at x = 1.
float OutBounce(float x) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (x < 1.0f / d) return k * x * x;
  if (x < 2.0f / d) {
    x -= 1.5f / d;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return k * x * x + 0.984375f;
}

// Repeated multiplication keeps the sign of a negative v for odd n, which OutBack relies on when
// it cubes x - 1.
float P(float v, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

// Entries must follow the order of the enum. Adding a curve without its name here still compiles,
// but leaves a null pointer at the end that FromName would compare against.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float Easing::Evaluate(Ease ease, float x) {
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1.0f - std::cos(x * kPi / 2.0f);
    case Ease::OutSine: return std::sin(x * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * x) - 1.0f) / 2.0f;
    case Ease::InQuad: return x * x;
    case Ease::OutQuad: return 1.0f - (1.0f - x) * (1.0f - x);
    // The InOut power curves play the In shape at half size, then its mirror image. At x = 0.75
    // this gives 1 - 0.5^2 / 2 = 0.875, the counterpart of 0.125 at x = 0.25.
    case Ease::InOutQuad: return x < 0.5f ? 2.0f * x * x : 1.0f - P(2.0f - 2.0f * x, 2) / 2.0f;
    case Ease::InCubic: return x * x * x;
    case Ease::OutCubic: return 1.0f - P(1.0f - x, 3);
    case Ease::InOutCubic: return x < 0.5f ? 4.0f * x * x * x : 1.0f - P(2.0f - 2.0f * x, 3) / 2.0f;
    case Ease::InQuart: return P(x, 4);
    case Ease::OutQuart: return 1.0f - P(1.0f - x, 4);
    case Ease::InOutQuart: return x < 0.5f ? 8.0f * P(x, 4) : 1.0f - P(2.0f - 2.0f * x, 4) / 2.0f;
    case Ease::InQuint: return P(x, 5);
    case Ease::OutQuint: return 1.0f - P(1.0f - x, 5);
    case Ease::InOutQuint: return x < 0.5f ? 16.0f * P(x, 5) : 1.0f - P(2.0f - 2.0f * x, 5) / 2.0f;
    // The exponential only approaches zero: 2^-10 is about 0.001 at x = 0. The exact test pins the
    // end so that a tween starts without a small jump.
    case Ease::InExpo: return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f);
    case Ease::OutExpo: return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
    case Ease::InOutExpo:
      if (x == 0.0f) return 0.0f;
      if (x == 1.0f) return 1.0f;
      return x < 0.5f ? std::pow(2.0f, 20.0f * x - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * x)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - x * x);
    case Ease::OutCirc: return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f));
    case Ease::InOutCirc:
      return x < 0.5f ? (1.0f - std::sqrt(1.0f - P(2.0f * x, 2))) / 2.0f
                      : (std::sqrt(1.0f - P(2.0f - 2.0f * x, 2)) + 1.0f) / 2.0f;
    // The subtracted square outweighs the cube early on, so the curve first dips below 0: x = 0.5
    // gives about -0.088.
    case Ease::InBack: return c3 * x * x * x - c1 * x * x;
    case Ease::OutBack: return 1.0f + c3 * P(x - 1.0f, 3) + c1 * P(x - 1.0f, 2);
    case Ease::InOutBack:
      return x < 0.5f ? (P(2.0f * x, 2) * ((c2 + 1.0f) * 2.0f * x - c2)) / 2.0f
                      : (P(2.0f * x - 2.0f, 2) * ((c2 + 1.0f) * (2.0f * x - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InElastic:
      if (x == 0.0f) return 0.0f;
      if (x == 1.0f) return 1.0f;
      return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * c4);
    case Ease::OutElastic:
      if (x == 0.0f) return 0.0f;
      // Without this test the formula would end near 1.0005, since the wave is not at a zero
      // crossing when x = 1.
      if (x == 1.0f) return 1.0f;
      return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      if (x == 0.0f) return 0.0f;
      if (x == 1.0f) return 1.0f;
      return x < 0.5f ? -(std::pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f
                      : (std::pow(2.0f, 10.0f - 20.0f * x) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - x);
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InOutBounce:
      return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, such as a bad cast; it then behaves as Linear,
  // matching the fallback in Name.
  return x;
}

const char* Easing::Name(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// On failure `out` is left untouched, so a caller can preset a default and ignore the result.
bool Easing::FromName(std::string_view name, Ease& out) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
