#pragma once
// The hunter's first ability: while its clip plays, meat flows from a dead deer within reach into the
// hunter's hands. Ready only while the hunter carries nothing.
#include <vector>

#include "abilities/kinds/Ability.h"
#include "engine/core/Object.h"

class DeadDeer;

class Hunting : public Ability {
 public:
  static constexpr float kDefaultFoodPerSecond = 50.0f;

  Hunting() = default;
  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;
  bool CheckIsReady() override;
  Unit* DetermineTarget() override;
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnEnd() override;
  void Init(int skillLevel) override { level_ = skillLevel; }

  // The per-level rate when the list has one, else the default.
  float FoodPerSecond() const;

  std::vector<float> foodPerSecondByLevel;  // food per second, indexed by skill level
  float bonusFoodPerSecond = 0.0f;          // raised by talents

 private:
  int level_ = 0;
  engine::Handle<DeadDeer> deer_;
};
