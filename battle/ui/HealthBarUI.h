#pragma once
// A bar a unit template carries itself (not pooled): shown for a second after each hit while the host's
// hit points are below a quarter of a full dead deer's meat, refreshed every deltaTimeUpdate seconds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}
class Unit;

class HealthBarUI : public engine::Behaviour {
 public:
  HealthBarUI() = default;
  HealthBarUI(const HealthBarUI&) = delete;
  HealthBarUI& operator=(const HealthBarUI&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Refresh();
  float LastNormHPSeeked() const { return lastNormHPSeeked; }

  engine::Handle<Unit> Host;
  engine::Handle<engine::GameObject> healthBarGo;
  engine::Handle<engine::SpriteRenderer> background, foreground;
  engine::Vector2 sizeDelta{1.0f, 0.1f};
  float deltaTimeUpdate = 0.2f;  // seconds between refreshes

 private:
  float lastNormHPSeeked = 1.0f;
  engine::Vector3 fgSizeDelta;
  float currentTime = 0.0f;      // to the next refresh
  float timeShowCurrent = 0.0f;  // left to show after a hit
};
