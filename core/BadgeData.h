#pragma once
// The parameter of UpdateBadge: which badge, and a number above 0 when it shows.
#include "core/BadgeType.h"

class BadgeData {
 public:
  BadgeData() = default;
  BadgeData(::BadgeType type, int number) : type_(type), number_(number) {}

  ::BadgeType Type() const { return type_; }
  void SetType(::BadgeType value) { type_ = value; }
  int Number() const { return number_; }
  void SetNumber(int value) { number_ = value; }

 private:
  ::BadgeType type_ = ::BadgeType::None;
  int number_ = 0;
};
