#pragma once
// A pooled floating text (damage number, label): rises, scales and fades by curves over its life.
#include <string>

#include "core/IPoolable.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}

class HUDTextBehaviour : public engine::Behaviour, public IPoolable {
 public:
  HUDTextBehaviour();
  HUDTextBehaviour(const HUDTextBehaviour&) = delete;
  HUDTextBehaviour& operator=(const HUDTextBehaviour&) = delete;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  engine::GameObject* Instance() const override;
  void SetInstance(engine::GameObject* instance) override;
  void DoUpdate(float deltaTime) override;
  void EnsureCreated();

  engine::TextMesh* TextMesh() const;
  // Empty text restores the template's own.
  void SetText(const std::string& text);
  float ElapsedTime() const { return elapsedTime; }
  engine::Vector3 OriginPos() const { return originPos; }

  // Template values.
  float duration = 1.0f;
  engine::AnimationCurve curvePosition;  // rise in world units, by fraction of life
  engine::AnimationCurve curveScale;
  engine::AnimationCurve curveAlpha;

 private:
  engine::Handle<engine::GameObject> instance_;
  mutable engine::Handle<engine::TextMesh> textMesh_;
  std::string templateText_;
  float elapsedTime = 0.0f;
  engine::Vector3 originPos;
  bool created_ = false;
};
