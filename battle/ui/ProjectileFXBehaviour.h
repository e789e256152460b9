#pragma once
// An effect that flies to a target object or point, straight or along a height curve, reports each step
// and, once, its arrival; then it stays stuck in its target until its lifetime ends. It deals nothing
// itself: the caller's arrival callback does. A projectile always counts as looping, so its lifetime
// only starts at arrival (or when it is stopped).
#include <functional>
#include <string>

#include "battle/ui/VisualFXBehaviour.h"
#include "engine/anim/AnimationCurve.h"

class ProjectileFXBehaviour : public VisualFXBehaviour {
 public:
  using PointCallback = std::function<void(engine::Vector3)>;

  ProjectileFXBehaviour() = default;
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void DoUpdate(float deltaTime) override;
  void FollowTargetObject() override;

  engine::Vector3 TargetPosition() const { return targetPosition; }
  void SetTargetPosition(engine::Vector3 p) { targetPosition = p; }
  bool Arrived() const { return arrived_; }

  PointCallback CbOnReachTarget;  // once, with the arrival position
  PointCallback CbOnStep;         // after each flight step, with the new position

  // Template values.
  float speed = 10.0f;                   // units per second
  engine::AnimationCurve curveHeightAdd;  // extra height / flight distance, by fraction flown
  std::string vfxMuzzle;                  // effect spawned at launch
  std::string vfxImpact;                  // effect spawned at arrival
  bool isLinear = false;

 protected:
  void OnCreated() override;

  engine::Vector3 targetPosition;
  engine::Vector3 launchPos;
  engine::Vector3 samplePos;
  engine::Vector3 lastDeltaPos;
  engine::Vector3 lastOffsetPos;
  engine::Quaternion lastOffsetRot;

 private:
  bool arrived_ = false;
};
