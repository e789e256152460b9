#pragma once
// A talent of a unit: a level (capped by its upgrade limit) and elements, each raising one statistic by
// a fixed amount or a percentage of the unit's base statistic per level. Some elements raise a value of
// one of the unit's abilities or of its castle instead; those components clear what they were given
// when they are disabled, so one call per spawn adds each bonus once.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/units/UnitBattleStats.h"
#include "engine/core/Component.h"

class Unit;

enum class TalentElementBuffType : int32_t {
  HitPoint = 0,
  MovementSpeed = 1,
  AttackDamage = 2,
  AttackSpeed = 3,
  CleaveDamage = 4,
  DamageBlock = 5,
  HorseArcherDamage = 6,
  HuntingRate = 7,
  SummonClubman = 8,
  ChainsOfLight = 9,
};

struct TalentElement {
  TalentElementBuffType typeOfBuff = TalentElementBuffType::HitPoint;
  float valuePerLevel = 0.0f;
  bool valueIsPercent = false;
  // The amount per level as the character view shows it: "10" or "10%".
  std::string ToString() const;
  bool operator==(const TalentElement&) const = default;
};
void to_json(nlohmann::json& j, const TalentElement& e);
// Missing or mistyped members keep their defaults.
void from_json(const nlohmann::json& j, TalentElement& e);

class Talent : public engine::Behaviour {
 public:
  Talent() = default;
  Talent(const Talent&) = delete;
  Talent& operator=(const Talent&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override { level = 0; }

  int Level() const { return level; }
  // Stores min(value, limitedLevelUpgrade); no lower bound.
  void SetLevel(int value);
  // The number of level states, 0..limit.
  int LevelUpgradeableCount() const { return limitedLevelUpgrade + 1; }
  const std::string& Caption() const { return caption; }
  void SetCaption(std::string v) { caption = std::move(v); }
  const std::string& Description() const { return description; }
  void SetDescription(std::string v) { description = std::move(v); }
  const std::vector<TalentElement>& Elements() const { return elements; }

  // (valuePerLevel x baseValue / 100 when a percentage, else valuePerLevel) x level.
  float GetFinalValue(float baseValue, const TalentElement& element) const;
  // The statistics bonus at the current level; writes the ability and castle bonuses into their
  // components on the same object (every call adds again).
  virtual UnitBattleStats CalculateBonusStats();

  // The unit this talent belongs to (the unit on the same object).
  Unit* Owner() const;

  std::string caption;
  std::string description;
  int limitedLevelUpgrade = 3;
  std::vector<TalentElement> elements;

 protected:
  int level = 0;
};
