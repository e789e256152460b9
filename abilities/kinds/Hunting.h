#pragma once
// The hunter's first ability: while its clip plays, meat flows from a dead deer within reach into the
// hunter's hands. Ready only while the hunter carries nothing.
#include <vector>

#include "abilities/kinds/Ability.h"
#include "engine/core/Object.h"

class DeadDeer;
class TroopHunter;

class Hunting : public Ability {
 public:
  static constexpr float kDefaultFoodPerSecond = 50.0f;

  Hunting() = default;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  bool CheckIsReady() override;
  Unit* DetermineTarget() override;
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnEnd() override;
  // The rate of the skill level from the per-level list, when it has one.
  void Init(int skillLevel) override;

  float DefaultFoodPerSec() const { return foodPerSec; }
  std::vector<float>& FoodPerSecsLevels() { return foodPerSecsLevels; }
  float BonusFoodPerSec() const { return bonusFoodPerSec; }
  void SetBonusFoodPerSec(float value) { bonusFoodPerSec = value; }
  TroopHunter* OwnerFarmer() const;

  float foodPerSec = kDefaultFoodPerSecond;  // food per second
  std::vector<float> foodPerSecsLevels;      // by skill level

 private:
  float bonusFoodPerSec = 0.0f;  // raised by talents
  mutable engine::Handle<TroopHunter> ownerFarmer;
  engine::Handle<DeadDeer> deer_;
};
