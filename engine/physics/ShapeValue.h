#pragma once
// A collider's shape field (centre, radius): reads like the plain value, and every write moves a
// process-wide count (as does a collider's creation and end), so the physics world and whoever keeps a
// copy of a shape know when it may be stale.
#include <cstdint>

namespace engine {

struct ShapeEpoch {
  static uint64_t Now() { return value; }
  static void Advance() { ++value; }

 private:
  static inline uint64_t value = 0;
};

template <class T>
class ShapeValue {
 public:
  ShapeValue() = default;
  ShapeValue(const T& v) : value_(v) {}  // NOLINT: stands in for the plain field
  ShapeValue(const ShapeValue&) = default;
  ShapeValue& operator=(const ShapeValue& o) {
    value_ = o.value_;
    ShapeEpoch::Advance();
    return *this;
  }
  ShapeValue& operator=(const T& v) {
    value_ = v;
    ShapeEpoch::Advance();
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: reads like the plain field
  const T& get() const { return value_; }
  // For field visitors that write through a reference.
  T& Edit() {
    ShapeEpoch::Advance();
    return value_;
  }

 private:
  T value_{};
};

}  // namespace engine
