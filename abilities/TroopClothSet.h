#pragma once
// The artifact-set component a troop adds to itself on first use: the statistics its set adds, the
// per-hit modifier, and the troop's look (team or costume skin, stone, gold).
#include "abilities/TroopClothSets.h"
#include "abilities/TroopEnamelStyle.h"
#include "battle/units/UnitBattleStats.h"
#include "engine/core/Component.h"

class Troop;
class Unit;

class TroopClothSet : public engine::Behaviour {
 public:
  TroopClothSet() = default;
  TroopClothSet(const TroopClothSet&) = delete;
  TroopClothSet& operator=(const TroopClothSet&) = delete;

  void Fields(engine::FieldVisitor& v) override;

  Troop* Owner() const;
  void SetOwner(Troop* troop);

  // Reloads the set's statistics, records the style and re-skins the owner: stone, gold, or its team or
  // costume skin (the ally skin when isForceSetAlly).
  void RefreshOwnerLooking(TroopEnamelStyle style, bool applyTexture, bool isForceSetAlly);
  // What the set adds to the owner's base statistics; zero except for Chronos.
  UnitBattleStats BonusBattleStats() const;
  // Called on every hit the owner deals, before its abilities; true replaces the hit.
  virtual bool ApplyAttackModifier(Unit* /*victim*/, float /*damage*/) { return false; }
  virtual void UpdateHostEffect(float /*deltaTime*/) {}

  TroopClothSets setType = TroopClothSets::None;
  TroopEnamelStyle enamelStyle = TroopEnamelStyle::None;
  // Fractions from the set's definition, read by RefreshOwnerLooking (Chronos only).
  float attackPercent = 0.0f;
  float attackSpeedPercent = 0.0f;
  float moveSpeedPercent = 0.0f;

 private:
  engine::Handle<Troop> owner_;
};
