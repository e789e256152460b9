#pragma once
// A menu button's red dot: follows UpdateBadge for its own BadgeType (once it has woken, also while
// hidden) and, while enabled, pulses the dot now and then.
#include <any>

#include "core/BadgeType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BadgeUI : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 SCALE{0.2f, 0.2f, 0.2f};
  static constexpr int kMaxPulseDelay = 9;        // whole seconds of game time, 0..9
  static constexpr double kPulseDuration = 0.5;   // seconds

  BadgeUI() = default;
  BadgeUI(const BadgeUI& o) : Behaviour(o), badgeGo(o.badgeGo), Type(o.Type) {}

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetActive(bool value);
  bool IsActive() const;

  engine::Handle<engine::GameObject> badgeGo;  // the dot, set with the scene
  BadgeType Type = BadgeType::None;

 private:
  void OnUpdateBadge(engine::Component* sender, const std::any& param);
  void SchedulePulse();
  void Pulse();

  bool registered_ = false;
};
