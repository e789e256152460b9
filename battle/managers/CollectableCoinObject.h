#pragma once
// The coin dropped on the battlefield for the player's troops: it tumbles out, and the first troop of
// the player's side within reach picks it (checked a few times a second), after which it flies up and
// returns to its pool.
#include <functional>

#include "battle/ui/VisualFXBehaviour.h"

class Troop;

class CollectableCoinObject : public VisualFXBehaviour {
 public:
  // Off the units' layer, so troops walk through coins.
  static constexpr int kCoinLayer = 16;
  static constexpr float kPickupRadius = 0.5f;

  CollectableCoinObject() = default;
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;

  bool IsPicked() const;

  std::function<void(Troop*)> CbOnTroopPickup;
  float flyUpSpeed = 1000.0f;

 protected:
  void OnCreated() override;

 private:
  double nextTimePickup = 0.0;  // game clock
  engine::Vector3 rndTorque;
};
