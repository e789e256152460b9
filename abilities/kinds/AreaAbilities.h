#pragma once
// Abilities that strike an area at the cast's effect moment and knock down or stun the troops in it:
// a centre ahead of the owner or at its target, the enemy troops around it, damage and durations scaled
// down with distance (never below 0), then hits and statuses one troop after the other.
#include <string>
#include <vector>

#include "abilities/kinds/Ability.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// Totem slam: base attack around the owner, falling off from a point just ahead; everyone hit falls.
class EnchantTotem : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEventEmit(const std::string& eventName) override;
  void OnEnd() override;

  engine::Handle<engine::ParticleSystem> particleFx;
  std::string vfxImpactAOE;
  float aoeRange = 3.0f;
  float aoeAffectPercent = 100.0f;
  float bonusDamagePercent = 100.0f;
};

// Ground pound on the target: damage and stun fall off around it.
class BeatenToDeath : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  static bool InfiniteCameraCanSeePoint(engine::Vector3 point);
  std::vector<float>& AttackPercents() { return attackPercents; }

  float stunDuration = 3.0f;
  float aoeAffectPercent = 80.0f;
  float attackPercent = 100.0f;
  std::vector<float> attackPercents;
  std::string vfxImpactAOE;
};

// Two blows in one clip: the first knocks down within one range of a point ahead, the second hits and
// stuns within two.
class GolemComboHeavy : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnStart() override { eventPassedCount = 0; }
  void OnEventEmit(const std::string& eventName) override;
  static bool InfiniteCameraCanSeePoint(engine::Vector3 point);

  float stunDuration = 3.0f;
  float aoeAffectPercent = 80.0f;
  float bonusDamagePercent = 50.0f;
  std::string vfxImpactAOE;
  int eventPassedCount = 0;
};

// Roar around the target over the owner's range, widened per level; everyone hit falls.
class RagingRoar : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  std::vector<float>& AoeRanges() { return aoeRanges; }

  float aoeAffectPercent = 80.0f;
  float bonusDamagePercent = 50.0f;
  float bonusAOERangePercent = 0.0f;
  std::vector<float> aoeRanges;
  std::string vfxImpactAOE;
};

// Light bursting from the target: knocks down, then hits, around its heart.
class ChainsOfLight : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  std::vector<float>& AoeRanges() { return aoeRanges; }

  float aoeRange = 1.0f;
  std::vector<float> aoeRanges;
  float maxAffectPercent = 50.0f;
  std::string vfxImpact;
  float BonusAOEAffectPercent = 0.0f;  // raised by talents, cleared on disable
};

// Trident strike in a narrow cone ahead: hits and a random stun per troop.
class TridentCrush : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEventEmit(const std::string& eventName) override;

  float aoeAffectPercent = 80.0f;
  float bonusDamagePercent = 50.0f;
  float minStunDuration = 0.5f;
  float maxStunDuration = 2.5f;
  std::string vfxImpactAOE;
};

// Scream ahead: each troop in the cone may fall; the ray shows once per cast.
class HarpyRoar : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnStart() override { emitFX = false; }
  void OnEventEmit(const std::string& eventName) override;

  float forwardOffset = 2.5f;
  float radius = 5.0f;
  float chanceToKnock = 50.0f;
  std::string vfxBigRay;
  bool emitFX = false;
  engine::Handle<engine::Transform> headTransform;
};
