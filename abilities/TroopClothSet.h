#pragma once
// The artifact-set component a troop adds to itself on first use: the set's statistics, the bonus it
// adds, its effect on every hit the troop deals, the Maiden set's healing timer, and the troop's look
// (the set's costume and livery, stone, gold).
#include <string>
#include <string_view>

#include "abilities/TroopClothSets.h"
#include "abilities/TroopEnamelStyle.h"
#include "battle/units/UnitBattleStats.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/core/Component.h"

class Troop;
class Unit;

class TroopClothSet : public engine::Behaviour {
 public:
  // What a troop wears: the costume folder under its art ("" is the base art) and the livery whose
  // primary colour tints it ("" keeps the side's colour).
  struct Look {
    std::string costume;
    std::string livery;
  };
  static constexpr float kRegenEffectSeconds = 3.0f;

  TroopClothSet() = default;
  TroopClothSet(const TroopClothSet&) = delete;
  TroopClothSet& operator=(const TroopClothSet&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;

  Troop* Owner() const;
  void SetOwner(Troop* troop);
  TroopClothSets SetType() const { return setType; }
  void SetSetType(TroopClothSets value) { setType = value; }
  TroopEnamelStyle EnamelStyle() const { return enamelStyle; }
  bool IsEnameled() const { return enamelStyle != TroopEnamelStyle::None; }

  // Reloads the set's statistics, restarts the Maiden set's healing in battle and redresses the owner
  // (gods and the Persian cavalry keep their look and their recorded style).
  void RefreshOwnerLooking(TroopEnamelStyle style, bool applyTexture, bool isForceSetAlly);
  // What the set adds to the owner's base statistics; zero except for Chronos.
  UnitBattleStats BonusBattleStats() const;
  // Called on every hit the owner deals, before its abilities; true when the set dealt the hit itself.
  virtual bool ApplyAttackModifier(Unit* victim, float damage);
  // The set's per-frame hook; empty, and inline so the owner's step never loads the set for it.
  void UpdateHostEffect(float /*deltaTime*/) {}

  // The look of a troop template: a template texture name wins for its side; else the worn set's costume
  // (when applyTexture and a set is worn) with the livery of the template extended by the set.
  static Look LookFor(std::string_view troopName, int teamIndex, std::string_view textureAlly,
                      std::string_view textureEnemy, TroopClothSets set, bool applyTexture, bool isForceSetAlly);

  TroopClothSets setType = TroopClothSets::None;
  TroopEnamelStyle enamelStyle = TroopEnamelStyle::None;
  GodEquipmentItemByType godEquipment;
  // From the set's definition, as of the last refresh (fractions unless noted).
  float random_range = 0.0f;          // per-hit chance of a ranged owner
  float random_melee = 0.0f;          // per-hit chance of a melee owner
  float time = 0.0f;                  // seconds: Ares stun, Roman burn
  float attack_speed_percent = 0.0f;  // Achlys slow; Chronos attack-time cut
  float crit_rate_percent = 0.0f;     // Ares critical bonus
  float damage_percent = 0.0f;        // Hades life steal
  float move_speed_percent = 0.0f;    // Chronos
  float attack_percent = 0.0f;        // Chronos
  float burn_damage = 0.0f;           // hit points per second, Roman burn
  float min_time = 0.0f;              // seconds between Maiden heals
  float max_time = 0.0f;
  float health_percent = 0.0f;        // of base hit points, per Maiden heal

 private:
  void ReadStats();
  void ScheduleRegeneration();
  void Regenerate();
  bool Roll() const;

  engine::Handle<Troop> owner_;
};
