/*
 * Turns a talent's level and elements into bonuses for the unit on the same object, and reads and
 * writes elements as JSON. SetLevel has to come before CalculateBonusStats, since every bonus is
 * multiplied by the level and level 0 adds nothing. Plain statistics are returned to the caller,
 * while the other kinds are added directly to sibling components.
 */
#include "abilities/kinds/Talent.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "abilities/kinds/AreaAbilities.h"
#include "abilities/kinds/Hunting.h"
#include "abilities/kinds/SupportAbilities.h"
#include "battle/managers/Castle.h"
#include "battle/units/TroopWarrior.h"
#include "battle/units/Unit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(Talent, "Talent");

// Default stream formatting drops trailing zeros: 10.0 gives 10, and 2.5 as a percentage gives
// 2.5%.
std::string TalentElement::ToString() const {
  std::ostringstream s;
  s << valuePerLevel;
  if (valueIsPercent) s << '%';
  return s.str();
}

// The kind is written as its number, so renumbering TalentElementBuffType would change the meaning
// of stored data.
void to_json(nlohmann::json& j, const TalentElement& e) {
  j = nlohmann::json{{"typeOfBuff", static_cast<int>(e.typeOfBuff)},
                     {"valuePerLevel", e.valuePerLevel},
                     {"valueIsPercent", e.valueIsPercent}};
}

void from_json(const nlohmann::json& j, TalentElement& e) {
  // Resetting first keeps a reused element from holding on to old values.
  e = TalentElement{};
  if (!j.is_object()) return;
  // An integer outside the enum is kept as it is; CalculateBonusStats then adds nothing for it.
  if (auto it = j.find("typeOfBuff"); it != j.end() && it->is_number_integer())
    e.typeOfBuff = static_cast<TalentElementBuffType>(it->get<int32_t>());
  if (auto it = j.find("valuePerLevel"); it != j.end() && it->is_number()) e.valuePerLevel = it->get<float>();
  if (auto it = j.find("valueIsPercent"); it != j.end() && it->is_boolean()) e.valueIsPercent = it->get<bool>();
}

void Talent::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("caption", caption);
  v("description", description);
  v("limitedLevelUpgrade", limitedLevelUpgrade);
  v("elements", elements);
}

// The cap applies at the moment of the call; lowering limitedLevelUpgrade later leaves the stored
// level as it was.
void Talent::SetLevel(int value) { level = std::min(value, limitedLevelUpgrade); }

// 10 percent of a base of 200 is 20 per level, so 60 at level 3; a fixed 10 gives 30 whatever the
// base.
float Talent::GetFinalValue(float baseValue, const TalentElement& element) const {
  const float per = element.valueIsPercent ? element.valuePerLevel * baseValue / 100.0f : element.valuePerLevel;
  return per * static_cast<float>(level);
}

Unit* Talent::Owner() const { return GetComponent<Unit>(); }

UnitBattleStats Talent::CalculateBonusStats() {
  UnitBattleStats bonus;
  Unit* unit = Owner();
  const UnitBattleStats base = unit ? unit->BaseBattleStats() : UnitBattleStats{};
  const float lv = static_cast<float>(level);
  for (const TalentElement& e : elements) {
    const float v = e.valuePerLevel;
    switch (e.typeOfBuff) {
      // Percentages are taken from the base and not from the running bonus, so elements do not
      // compound: two of 10 percent on 200 at level 1 give 40, not 42.
      case TalentElementBuffType::HitPoint: bonus.hitPoint += GetFinalValue(base.hitPoint, e); break;
      case TalentElementBuffType::MovementSpeed: bonus.movementSpeed += GetFinalValue(base.movementSpeed, e); break;
      case TalentElementBuffType::AttackDamage: bonus.attackDamage += GetFinalValue(base.attackDamage, e); break;
      case TalentElementBuffType::AttackSpeed: bonus.baseAttackTime += GetFinalValue(base.baseAttackTime, e); break;
      case TalentElementBuffType::DamageBlock: bonus.damageBlock += GetFinalValue(base.damageBlock, e); break;
      case TalentElementBuffType::CleaveDamage:
        if (auto* warrior = GetComponent<TroopWarrior>()) warrior->SetBonusCleaveDamage(warrior->BonusCleaveDamage() + v * lv);
        break;
      case TalentElementBuffType::HorseArcherDamage:
        if (auto* castle = GetComponent<Castle>())
          castle->SetBonusArcherDamageMult(castle->BonusArcherDamageMult() + v * lv);
        break;
      case TalentElementBuffType::HuntingRate:
        // The percentage refers to the default rate, so bonuses already added do not enlarge it:
        // 10 percent of 2.0 at level 3 adds 0.6.
        if (auto* hunting = GetComponent<Hunting>())
          hunting->SetBonusFoodPerSec(hunting->BonusFoodPerSec() +
                                      (e.valueIsPercent ? hunting->DefaultFoodPerSec() * v / 100.0f : v) * lv);
        break;
      case TalentElementBuffType::SummonClubman:
        // The cast drops the fraction after multiplying by the level: 0.5 per level adds 0 at
        // level 1 and 1 at levels 2 and 3.
        if (auto* summon = GetComponent<SummonClubman>()) summon->BonusSummonLimit += static_cast<int>(v * lv);
        break;
      case TalentElementBuffType::ChainsOfLight:
        if (auto* chains = GetComponent<ChainsOfLight>()) chains->BonusAOEAffectPercent += v * lv;
        break;
      default: break;  // unknown kinds add nothing
    }
  }
  return bonus;
}
