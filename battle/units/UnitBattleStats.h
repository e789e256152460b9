#pragma once
// The ten battle statistics of a unit; a value, copied and never shared.
#include <nlohmann/json.hpp>

struct UnitBattleStats {
  float hitPoint = 0;
  float damageBlock = 0;     // flat amount taken off every hit
  float attackDamage = 0;    // one ordinary hit
  float attackRange = 0;     // world units
  float sightRange = 0;      // world units
  float baseAttackTime = 0;  // seconds of one attack at speed factor 1
  float movementSpeed = 0;   // world units per second
  float criticalChance = 0;
  float reduceSpawnTimePercent = 0;  // fraction of preparation time saved (castles)
  float attackKillPercent = 0;       // 0..1 chance that an ordinary hit kills outright

  UnitBattleStats operator+(const UnitBattleStats& o) const;
  UnitBattleStats& operator+=(const UnitBattleStats& o) { return *this = *this + o; }
  // Every field times c, except baseAttackTime, divided by c: a stronger unit attacks faster.
  UnitBattleStats operator*(float c) const;
  bool operator==(const UnitBattleStats&) const = default;
};

// Members a sheet lacks stay 0; unknown members are ignored.
void to_json(nlohmann::json& j, const UnitBattleStats& s);
void from_json(const nlohmann::json& j, UnitBattleStats& s);
