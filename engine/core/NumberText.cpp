/*
 * Formats numbers with std::to_chars, whose plain overload yields the shortest digits that read
 * back exactly.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <typename T>
std::string Shortest(T value) {
  // Handled first, so every NaN has one spelling, whatever its sign.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string NumberText(double value) { return Shortest(value); }
// Stays a float throughout; widening to double would expose extra digits.
std::string NumberText(float value) { return Shortest(value); }

}  // namespace engine
