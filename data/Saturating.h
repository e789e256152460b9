#pragma once
// Currency arithmetic that stops at the type's range instead of wrapping: a grant to a balance near the
// limit keeps the limit, a spend past the bottom keeps the bottom.
#include <limits>
#include <type_traits>

template <class T>
  requires std::is_integral_v<T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// -value, with the one value that has no negation (the minimum) mapped to the maximum.
template <class T>
  requires std::is_signed_v<T>
constexpr T SaturatingNegate(T value) {
  return value == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : -value;
}
