#pragma once
// The sixteen clips of a troop, as clip resource paths ("" for none). Each replaces, in the troop's own
// clip table, the state named like the field without "clip".
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct TroopAnimationSet {
  std::string clipIdle, clipIdleInjured, clipWalk, clipWalkInjured, clipRun, clipHit, clipAttack1, clipAttack2,
      clipCritical, clipKnockdown, clipStandup, clipDeath, clipAbility1, clipAbility2, clipAbility3, clipStunned;

  static constexpr int kCount = 16;
  // State names in field order.
  static constexpr std::array<std::string_view, kCount> kStates = {
      "Idle",     "IdleInjured", "Walk",      "WalkInjured", "Run",      "Hit",      "Attack1",  "Attack2",
      "Critical", "Knockdown",   "Standup",   "Death",       "Ability1", "Ability2", "Ability3", "Stunned"};

  std::string& At(int i);
  const std::string& At(int i) const { return const_cast<TroopAnimationSet*>(this)->At(i); }
};

void to_json(nlohmann::json& j, const TroopAnimationSet& s);
void from_json(const nlohmann::json& j, TroopAnimationSet& s);
