#pragma once
// The one table of easing curves, shared by tweens and the game's own ease helpers. Linear comes first,
// then In/Out/InOut of each family, so an index counted from InSine = 0 maps onto it by adding one.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

namespace Easing {
// The curve at x. x is not limited to 0..1 (callers may step past the end); Back and Elastic overshoot.
float Evaluate(Ease ease, float x);
const char* Name(Ease ease);
// Case-sensitive name as written by Name(); false when unknown.
bool FromName(std::string_view name, Ease& out);
}  // namespace Easing

}  // namespace engine
