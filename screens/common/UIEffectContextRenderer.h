#pragma once
// The scene's interface effects: coins, experience, crystals and ad rewards flying to their counters,
// spend bursts, the victory firework and the defeat embers. The particle systems live in a small effect
// scene below this object; its image (UIEffectRawImage) is on only while an effect plays. One per scene,
// found there and never created: callers check Current() and skip the call when there is none.
#include <array>
#include <vector>

#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"

class UIEffectRawImage;

class UIEffectContextRenderer : public engine::Behaviour {
 public:
  static constexpr int kParticleBuffer = 1000;
  static constexpr int kMinEarnParticles = 8;
  static constexpr int kMaxEarnParticles = 256;

  UIEffectContextRenderer();
  UIEffectContextRenderer(const UIEffectContextRenderer& o);
  ~UIEffectContextRenderer() override = default;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  // The renderer of the loaded scenes, cached until it is destroyed; none when the scene has none.
  static UIEffectContextRenderer* Current();

  bool IsActive() const;
  void SetIsActive(bool value);

  virtual void ShowFirework();
  virtual void ShowFireEmber();
  virtual void EmitCoinSpend(int amount, int side);
  virtual void EmitExpSpend(int amount);
  virtual void EmitCrystalSpend(int amount);
  // Earn effects are skipped while a battle is being fought.
  virtual void EmitCoinEarn(int amount);
  virtual void EmitExpEarn(int amount);
  virtual void EmitCrystalEarn(int amount);
  virtual void EmitAdsEarn(int amount);
  void EmitSpend(const BaseItem* item);
  void EmitSpend(const std::vector<BaseItem>& items);
  virtual void StopEffect();

  // amount / 5000 × 256, rounded half to even, within 8..256.
  static int EarnParticleCount(int amount);
  // Whether the coin-earn particles still fly (the coin label waits for them).
  bool IsCoinEarnPlaying() const;
  float OrthographicSize() const;

  engine::Handle<engine::GameObject> context;
  engine::Handle<engine::ParticleSystem> pfxEarnMoney, pfxSpendMoney, pfxEarnExp, pfxSpendExp, pfxEarnCrystal,
      pfxSpendCrystal, pfxEarnAds;
  engine::Handle<engine::Transform> attractorTransform;
  engine::Handle<engine::ParticleSystem> pfxFirework, pfxFireEmber, pfxCoinGlowDot;
  engine::Handle<engine::Camera> camera;
  // Ad rewards fly to this point of the effect scene (local to the context).
  static constexpr engine::Vector3 kAdsTarget{-8.0f, -3.88f, 0.0f};

 private:
  void Earn(engine::ParticleSystem* system, int amount);
  void Spend(engine::ParticleSystem* system);
  void SetSize(float size);
  void Steer(engine::ParticleSystem* system, engine::Vector3 target, float dt);

  // The per-frame steering's work buffer, allocated once.
  std::vector<engine::ParticleSystem::Particle> particles;
  engine::Handle<UIEffectRawImage> rawImage;
  static inline engine::Handle<UIEffectContextRenderer> currentIns;
};
