#pragma once
// A pooled health bar shown over a unit for one second after each request, fading by a curve; a unit
// knows its bar (StickedHealthBar), so asking again restarts the second instead of making a second bar.
#include "core/IPoolable.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}
class Unit;

class HUDHealthBarBehaviour : public engine::Behaviour, public IPoolable {
 public:
  HUDHealthBarBehaviour();
  HUDHealthBarBehaviour(const HUDHealthBarBehaviour&) = delete;
  HUDHealthBarBehaviour& operator=(const HUDHealthBarBehaviour&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;

  engine::GameObject* Instance() const override;
  void SetInstance(engine::GameObject* instance) override;
  void DoUpdate(float deltaTime) override;
  void EnsureCreated();

  Unit* Host() const;
  // A unit restarts the bar's second and makes it the unit's bar; none lets the previous host go.
  void SetHost(Unit* host);
  engine::Color Color() const { return color_; }
  // The fill takes the colour at its own opacity.
  void SetColor(engine::Color color);
  float LastNormHPSeeked() const { return lastNormHPSeeked; }
  float RemainTime() const { return remainTime; }
  engine::SpriteRenderer* Background() const;
  engine::SpriteRenderer* Foreground() const;

  // Template values.
  engine::Handle<engine::SpriteRenderer> background, foreground;
  engine::Vector2 sizeDelta{1.0f, 0.1f};  // the frame's size, world units
  float bgOriginA = 0.2f;
  float fgOriginA = 0.8f;
  engine::AnimationCurve curveAlpha;  // opacity factor by time since the last request

 private:
  void SetAlpha(engine::SpriteRenderer* sprite, float alpha);

  engine::Handle<engine::GameObject> instance_;
  engine::Handle<Unit> host_;
  engine::Color color_ = engine::Color::white();
  float lastNormHPSeeked = 1.0f;
  float remainTime = 0.0f;  // seconds before the bar goes back to its pool
  engine::Vector3 fgSizeDelta;
  bool created_ = false;
};
