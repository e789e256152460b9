#pragma once
// Abilities that add units to the battle or help the owner's side: the priest's clubman escort and its
// cheer, a pack of short-lived wolves, a heal of the allies in sight and a damage-block buff.
#include <string>
#include <vector>

#include "abilities/kinds/Ability.h"
#include "battle/units/AllTroopName.h"

class TroopWarrior;

// Summons clubmen up to its limit; they escort the owner while the player steers it.
class SummonClubman : public Ability {
 public:
  static constexpr int MAX_SUMMON_AMOUNT = 3;

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;
  bool CheckIsReady() override;
  void AppendSummonedKinds(std::vector<std::string>& kinds) const override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  void OnOwnerUpdate(float deltaTime) override;
  // Deactivates every clubman and forgets them.
  void DisableAll();
  // Kills every clubman; their deaths empty the list.
  void KillAll();

  int DefaultSummonLimit() const { return limit; }
  int SummonLimit() const { return limit + BonusSummonLimit; }
  // Living clubmen, in summoning order.
  std::vector<TroopWarrior*> Summoneds() const;

  std::string vfxSpawn;
  int limit = 1;
  float escortRadius = 3.0f;
  AllTroopName summonTroop = AllTroopName::Clubman;
  std::vector<float> cooldowns;
  int BonusSummonLimit = 0;  // raised by talents, cleared on disable

 private:
  // One per clubman, so a limit raised by talents never runs out of timers.
  struct Summoned {
    engine::Handle<TroopWarrior> troop;
    float nextTimeComeBackDaddy = 0.0f;
    float nextTimeAskDaddy = 0.0f;
  };
  void Prune();
  std::vector<Summoned> summoneds;
};

// The summoner cheers its clubmen: faster, healed in full.
class Encouragement : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  bool CheckIsReady() override;
  Unit* DetermineTarget() override { return nullptr; }
  void OnEventEmit(const std::string& eventName) override;
  void ActivateCharacterEffect2() { OnEventEmit(""); }

  float duration = 5.0f;
  float attackSpeedBuffPercent = 50.0f;
  std::vector<float> attackSpeedBuffPercents;
  std::string vfxHealth;
  std::string vfxBuffOnBody;
  std::string vfxGiveBuff;
  engine::Handle<SummonClubman> summonClubman;
};

// A pack of wolves living a few seconds each.
class SummonDemonWolf : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void AppendSummonedKinds(std::vector<std::string>& kinds) const override;
  void OnEventEmit(const std::string& eventName) override;
  // After `time` seconds of game time the wolf dies, unless it died (or went back to its pool) first.
  // The wait runs on the unit manager, so it outlives a summoner that leaves the battle.
  void DelayedSuicideUnit(Troop* troop, float time);
  std::vector<Troop*> Summoned() const;

  std::string vfxBeginSpawn;
  std::string vfxUnitAppear;
  int maxUnit = 5;
  float maxLifeTime = 15.0f;

 private:
  std::vector<engine::Handle<Troop>> summoned;
};

// Heals every ally in sight by the owner's attack; the owner itself gains nothing.
class HealingSalve : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  bool CheckIsReady() override;
  void OnEventEmit(const std::string& eventName) override;

  std::string vfxHealingSelf;
  std::string vfxHealingAlly;
};

// A share of every hit on the owner is blocked for a while.
class SolidDefense : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;

  float blockBonusPercent = 90.0f;
  std::vector<float> blockBonusPercents;
  float duration = 15.0f;
  std::string vfxBuffOnBody;
};

// Carried by some templates; they do nothing.
class Fervor : public Ability {};
class Nimbus : public Ability {};
