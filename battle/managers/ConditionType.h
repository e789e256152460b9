#pragma once
// A measured quantity of the running battle that a hint or rule compares.
enum class ConditionType : int {
  NumberDefeat = 0, PlayTimeSecs = 1, NumberHunter = 2, NumberHoplite = 3, Health50 = 4, BeingAttack = 5,
  NumberTroop = 6,
};
