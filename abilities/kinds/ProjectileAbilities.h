#pragma once
// Abilities whose effect is not instant: three launch projectiles at the cast's effect moment and act when
// or while they fly (a volley, a bursting fire arrow, a piercing shot); two act during the whole cast clip
// on every fifth frame (a breath of several heads, a snake tail's bite). Flights run in game time.
#include <string>
#include <vector>

#include "abilities/kinds/Ability.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class VisualFXBehaviour;

// A volley: an arrow at the enemy in range and at the troops around it, each an ordinary hit on arrival.
class DoubleStrafe : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  // The volley's targets: the enemy in range first, then the troops around it.
  std::vector<engine::Handle<Unit>> Targets() const;

  int maxTarget = 2;
  std::vector<float> numberArrows;
  float aoeRange = 1.0f;
  std::string projectileFx;
};

// A fire arrow bursting on arrival: everyone around burns, for less time the farther from the burst.
class HellArrowShower : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init(int skillLevel) override;
  std::vector<Param> GetDescriptionParams(int skillLevel) override;
  std::vector<Param> GetDetailsParams(int skillLevel) override;
  void OnEventEmit(const std::string& eventName) override;
  // The burst at a point: burns, hits and flames; returns the troops caught.
  int Burst(engine::Vector3 at);

  float aoeRange = 1.0f;
  float burnDPS = 12.0f;
  float burnDuration = 3.0f;
  std::vector<float> burnDurations;
  float aoeAffectPercent = 80.0f;
  std::string projectileFx;
  std::string vfxBurningBody;
};

// A shot flying straight ahead for three seconds, hitting every troop it passes once.
class Powershot : public Ability {
 public:
  static constexpr float kFlightSeconds = 3.0f;
  static constexpr float kHitRadius = 0.8f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEventEmit(const std::string& eventName) override;
  void OnEnd() override;
  // Moves every shot by `deltaTime` seconds of game time.
  void Fly(float deltaTime);
  int ShotsInFlight() const { return static_cast<int>(shots_.size()); }

  engine::Handle<engine::ParticleSystem> particleFx;
  std::string vfxProjectile;
  float maxDistance = 50.0f;
  float criticalDamage = 150.0f;

 private:
  struct Shot {
    engine::Vector3 from, to;
    float elapsed = 0.0f;
    std::vector<engine::Handle<Troop>> hit;  // each shot keeps its own list
    engine::Handle<VisualFXBehaviour> fx;
    int hits = 0;
  };
  std::vector<Shot> shots_;
};

// Flames from every head while the clip plays: troops in the burning area catch fire once per cast.
class HydraRoar : public Ability {
 public:
  void Fields(engine::FieldVisitor& v) override;
  bool CanCastSkill(float now) override;
  void OnStart() override;
  void OnEventEmit(const std::string& eventName) override;
  void OnUpdate(float deltaTime) override;
  void OnEnd() override;

  float forwardOffset = 2.5f;
  float radius = 5.0f;
  std::string vfxFlameThrow;
  std::string vfxBurningBody;
  float damagePerSec = 15.0f;
  float burnDuration = 15.0f;
  bool isBegined = false;
  std::vector<engine::Handle<engine::Transform>> headTransform;
  std::vector<engine::Handle<Troop>> hitTroop;
  engine::Vector3 impactPos;
};

// The snake tail bites and poisons every troop its head touches, once per cast.
class ChimeraSnakeBite : public Ability {
 public:
  static constexpr float kBiteRadius = 0.5f;

  void Fields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnEnd() override;

  engine::Handle<engine::Transform> snakeHead;
  engine::Handle<engine::ParticleSystem> psSnakeHead;
  std::string vfxPoisonBuff;
  float poisonDuration = 15.0f;
  float damagePerSec = 20.0f;
  std::vector<engine::Handle<Troop>> hitTroops;
};
