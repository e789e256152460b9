#pragma once
// A keyed statistic of a configuration asset (keys from ParseDataKeyConstants).
#include <string>
#include <string_view>
#include <vector>

#include "data/assets/AssetReader.h"

class StatValue {
 public:
  const std::string& Key() const { return key; }
  float Value() const { return value; }
  bool IsPercent() const { return isPercent; }

  std::string key;
  float value = 0.0f;
  bool isPercent = false;
};

void ReadStatValue(AssetReader& reader, StatValue& stat);

// The shared stat lookup: the first stat named `key` (an empty stat when none). When `logWarning` is set
// and the value is 0 or no stat matched, logs `errorPrefix` followed by the key. A percent stat gives
// value / 100 when `calculatePercent` is set.
float FindStat(const std::vector<StatValue>& stats, std::string_view key, bool logWarning, bool calculatePercent,
               std::string_view errorPrefix);
