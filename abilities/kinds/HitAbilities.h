#pragma once
// Abilities that act on one hit or one target: two hit modifiers that are never cast (life steal, the
// charged cleave), a frontal shield that turns hits back while its clip plays, and five strikes on the
// owner's target at the cast's effect moment.
#include <string>
#include <vector>

#include "abilities/kinds/Ability.h"

namespace engine {
class ParticleSystem;
}

// Life steal on the owner's hits, with the owner's spell-cast chance.
class FeralImpulse : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  bool CheckIsReady() override { return false; }
  bool ApplyAttackModifier(Unit* victim, float damage) override;

  float lifeSteelPercent = 150.0f;
};

// The counter is the recharge: once it runs out the weapon glows, and the next hit is a cone cleave.
class Tidebringer : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void ResetCooldownCounter() override;
  bool CheckIsReady() override { return false; }
  bool ApplyAttackModifier(Unit* victim, float damage) override;
  void OnOwnerUpdate(float deltaTime) override;
  bool Charged() const;

  float cleaveDamage = 165.0f;
  float cleaveRadius = 6.0f;
  engine::Handle<engine::ParticleSystem> particleFx;
  std::string vfxImpact;
};

// While the clip plays, frontal hits go back to their sender (a hit that is itself a reflection passes).
class Bulwark : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnEnd() override;
  bool ApplyDamageTakenModifier(Unit* sender, float damage) override;
  bool Shielded() const;

  float damageReflection = 100.0f;
  float chanceToKnock = 50.0f;
  engine::Handle<engine::ParticleSystem> psBuffFX;

 private:
  static bool reflecting_;
  bool casting_ = false;
  int reflected_ = 0;  // hits sent back in this cast
};

class RazorFocus : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  std::vector<float>& CriticalMultipliers() { return criticalMultipliers; }

  float criticalMultiplier = 30.0f;
  std::vector<float> criticalMultipliers;
  std::string vfxSplash;
};

class ShieldAttack : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  std::vector<float>& BaseDamageBonuss() { return baseDamageBonuss; }

  float baseDamageBonus = 75.0f;
  std::vector<float> baseDamageBonuss;
  std::string vfxImpact;
};

// A strike that knocks down troops not much taller than the owner; its cool-down improves with the level.
class CripplingStrikes : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  std::vector<float>& Cooldowns() { return cooldowns; }

  std::string vfxSplash;
  std::vector<float> cooldowns;
};

class GhoulClawnAttack : public Ability {
 public:
  void OnEventEmit(const std::string& eventName) override;
};

// The horn strike: its damage is `critical` itself, before the target's block.
class ChimeraHornAttack : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnEnd() override;
  void OnEventEmit(const std::string& eventName) override;

  float critical = 350.0f;
  engine::Handle<engine::ParticleSystem> psChargeFX;
};
