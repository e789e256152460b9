#pragma once
// The troop that feeds its side: finds a dead deer, cuts meat with its hunting ability, carries it to
// its castle at half speed and hands it over as food; it fights only back at whoever attacked it.
#include <string>

#include "battle/units/Troop.h"

class TroopHunter : public Troop {
 public:
  // The art poses shown while the meat is carried (moving, standing).
  static constexpr const char* kCarryPose = "Carry";
  static constexpr const char* kCarryIdlePose = "CarryIdle";

  TroopHunter() = default;
  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;
  float CalculateCurrentMoveSpeed() override;
  void DoDefenceBehaviour(float deltaTime) override;
  void OnEnteredSafeCastle() override;

  float HoldingFoods() const { return holdingFoods; }
  void SetHoldingFoods(float food) { holdingFoods = food; }
  // Shows the meat, swaps the walk and idle clips for the carrying ones and the art for the carrying
  // poses (or back).
  void SetTransportState(bool isTransporting);
  bool IsTransporting() const { return transporting_; }
  void PreloadKind(std::vector<std::string>& summoned) const override;

  // Template values.
  std::string clipTransportMeat;
  std::string clipIdleWithMeat;
  engine::Handle<engine::GameObject> meatPiece;
  engine::Vector3 meatOffsetPos;
  engine::Vector3 meatOffsetRot;  // Euler degrees

 protected:
  void OnCreated() override;

 private:
  void FollowHands(float deltaTime);

  float holdingFoods = 0.0f;
  bool transporting_ = false;
  engine::Handle<engine::Transform> lHand, rHand;
};
