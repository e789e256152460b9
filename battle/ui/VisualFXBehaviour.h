#pragma once
// A pooled battle effect: knows how long it lives (its particles' lifetime, a looping effect until it is
// stopped, or a duration imposed by the caller), may follow a host (and ends when the host's troop dies
// or the host vanishes), and freezes while its pool is paused. Visual only.
#include <string>
#include <vector>

#include "core/IPoolable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class Troop;

class VisualFXBehaviour : public engine::Behaviour, public IPoolable {
 public:
  VisualFXBehaviour() = default;
  VisualFXBehaviour(const VisualFXBehaviour&) = delete;
  VisualFXBehaviour& operator=(const VisualFXBehaviour&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::GameObject* Instance() const override;
  void SetInstance(engine::GameObject* instance) override;
  void DoUpdate(float deltaTime) override;

  // Once per object: finds its particle systems and whether it loops. Pools configure a copy before it
  // wakes, so set-up calls this first.
  void EnsureCreated();
  // Starts the end countdown; live particles fade out.
  virtual void Stop();
  virtual void FollowTargetObject();

  engine::Transform* TargetObject() const;
  // Stores the host and finds the troop among its parents.
  void SetTargetObject(engine::Transform* host);
  float ManualDuration() const { return manualDuration; }
  // Above 0: the effect loops and counts down from that duration at once.
  void SetManualDuration(float value);
  bool IsStopped() const { return isStopped; }
  bool IsLoop() const { return isLoop; }
  float LifeRemain() const { return lifeRemain; }
  Troop* FollowingTroop() const;

  // Template values.
  bool syncRotationHost = false;
  engine::Vector3 offsetEulerRot;  // degrees, after the host's rotation
  bool isLoop = false;
  std::vector<std::string> soundFx;  // clip names; one plays when the effect appears

 protected:
  virtual void OnCreated();

  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
  float lifeRemain = 0.0f;
  bool isStopped = false;
  float manualDuration = 0.0f;
  bool triggerPaused = false;
  engine::Handle<engine::Transform> targetObject;
  engine::Handle<Troop> followingTroop;
  bool isTrackingTargetObj = false;
  float maxPsDuration = 0.0f;  // the longest start lifetime of its particle systems

 private:
  engine::Handle<engine::GameObject> instance_;
  bool created_ = false;
  bool templateLoop_ = false;  // the loop flag of the effect itself, before any imposed duration
};
