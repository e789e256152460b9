/*
 * Adds and scales unit statistics and converts them to and from JSON, with one field list serving
 * both directions so that written and read names cannot drift apart.
 */
#include "battle/units/UnitBattleStats.h"

#include "engine/core/JsonMath.h"

namespace {

// A statistic missing from this list would be neither saved nor loaded.
template <class F>
void ForEachField(UnitBattleStats& s, F&& f) {
  f("hitPoint", s.hitPoint);
  f("damageBlock", s.damageBlock);
  f("attackDamage", s.attackDamage);
  f("attackRange", s.attackRange);
  f("sightRange", s.sightRange);
  f("baseAttackTime", s.baseAttackTime);
  f("movementSpeed", s.movementSpeed);
  f("criticalChance", s.criticalChance);
  f("reduceSpawnTimePercent", s.reduceSpawnTimePercent);
  f("attackKillPercent", s.attackKillPercent);
}

}  // namespace

UnitBattleStats UnitBattleStats::operator+(const UnitBattleStats& o) const {
  // Values are matched by position, so the order must follow the member declarations.
  return {hitPoint + o.hitPoint,
          damageBlock + o.damageBlock,
          attackDamage + o.attackDamage,
          attackRange + o.attackRange,
          sightRange + o.sightRange,
          baseAttackTime + o.baseAttackTime,
          movementSpeed + o.movementSpeed,
          criticalChance + o.criticalChance,
          reduceSpawnTimePercent + o.reduceSpawnTimePercent,
          attackKillPercent + o.attackKillPercent};
}

// Needs a c other than 0 because of the division; c = 2 turns an attack time of 1.5 into 0.75.
UnitBattleStats UnitBattleStats::operator*(float c) const {
  return {hitPoint * c,     damageBlock * c,   attackDamage * c,           attackRange * c,
          sightRange * c,   baseAttackTime / c, movementSpeed * c,         criticalChance * c,
          reduceSpawnTimePercent * c, attackKillPercent * c};
}

void to_json(nlohmann::json& j, const UnitBattleStats& s) {
  j = nlohmann::json::object();
  // ForEachField takes a mutable reference, hence the copy.
  UnitBattleStats copy = s;
  ForEachField(copy, [&](const char* name, float& v) { j[name] = engine::JsonFloat(v); });
}

void from_json(const nlohmann::json& j, UnitBattleStats& s) {
  // Clears old values first, so anything but an object yields all zeros.
  s = UnitBattleStats{};
  if (!j.is_object()) return;
  ForEachField(s, [&](const char* name, float& v) {
    auto it = j.find(name);
    // A member that is not a number is skipped and stays 0.
    if (it != j.end() && it->is_number()) v = it->get<float>();
  });
}
