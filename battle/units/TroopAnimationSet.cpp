/*
 * Ties each clip field to an index and, through kStates, to a JSON key such as "clipIdle", so
 * saving and loading walk the same list.
 */
#include "battle/units/TroopAnimationSet.h"

std::string& TroopAnimationSet::At(int i) {
  // This order must match kStates, or clips would be stored under another state's key. An index
  // outside 0..15 gives clipIdle.
  std::string* fields[kCount] = {&clipIdle,    &clipIdleInjured, &clipWalk,      &clipWalkInjured,
                                 &clipRun,     &clipHit,         &clipAttack1,   &clipAttack2,
                                 &clipCritical, &clipKnockdown,  &clipStandup,   &clipDeath,
                                 &clipAbility1, &clipAbility2,   &clipAbility3,  &clipStunned};
  return *fields[i < 0 || i >= kCount ? 0 : i];
}

void to_json(nlohmann::json& j, const TroopAnimationSet& s) {
  j = nlohmann::json::object();
  for (int i = 0; i < TroopAnimationSet::kCount; ++i)
    j["clip" + std::string(TroopAnimationSet::kStates[static_cast<size_t>(i)])] = s.At(i);
}

void from_json(const nlohmann::json& j, TroopAnimationSet& s) {
  // Starting from a blank set leaves "" for a key that is absent or not a string, not the previous
  // path.
  s = TroopAnimationSet{};
  if (!j.is_object()) return;
  for (int i = 0; i < TroopAnimationSet::kCount; ++i) {
    auto it = j.find("clip" + std::string(TroopAnimationSet::kStates[static_cast<size_t>(i)]));
    if (it != j.end() && it->is_string()) s.At(i) = it->get<std::string>();
  }
}
