#pragma once
// A condition with its threshold.
#include "battle/managers/ConditionType.h"

struct PlayeConditionData {
  PlayeConditionData(ConditionType type, float value) : Type(type), defaultValue(value) {}
  ConditionType Type;
  float defaultValue;
};
