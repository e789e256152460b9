#pragma once
// A tournament side's unit records come from outside (the server's opponent): each is checked before a
// battle is built from it.
#include <string>
#include <vector>

#include "data/UnitRoammingData.h"

class OpponentRecordCheck {
 public:
  static constexpr size_t kMaxRecords = 32;
  static constexpr size_t kMaxLevels = 16;
  static constexpr size_t kMaxCostumes = 64;
  static constexpr int kMaxTalentLevel = 10;
  static constexpr int kMaxEnhanceLevel = 1000;

  // True when every record names a unit class, its levels and costumes are in range and bounded, and the
  // list holds a horse and a hunter record; otherwise false with the first reason in `why`.
  static bool Validate(const std::vector<UnitRoammingData>& units, std::string* why = nullptr);
};
