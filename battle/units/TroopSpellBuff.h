#pragma once
// Kinds of timed buff a unit can take, and one running buff.
enum class TroopSpellBuff {
  RestoreHP = 0,
  ChangeSpeed = 1,
  ChangeDamage = 2,
  ChangeArmor = 3,
  LeakBloodPS = 4,
  LeakBloodClot = 5,
  BlockDmgPercent = 6,
  AttackKillPercent = 7,
  ReduceSpawnTimePercent = 8,
};

struct RuntimeSpellBuff {
  TroopSpellBuff buff = TroopSpellBuff::RestoreHP;
  float value = 0;
  bool isPercent = false;
  float duration = 0;       // seconds
  float remainingTime = 0;  // seconds
};
