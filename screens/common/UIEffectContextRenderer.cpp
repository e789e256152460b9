/*
 * Starts the particle effects, steers the earned ones to their targets and switches the overlay
 * image on and off. Each Show or Emit call sets the camera size, enables the image and plays a
 * system. LateUpdate then moves the earn particles each frame and disables the image once none of
 * the systems it checks is playing. The camera size and the image are shared by all effects, so
 * the latest call sets the scale for those still running.
 */
#include "screens/common/UIEffectContextRenderer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/common/UIEffectRawImage.h"

ENGINE_REGISTER_COMPONENT(UIEffectContextRenderer, "UIEffectContextRenderer");

UIEffectContextRenderer::UIEffectContextRenderer() : particles(kParticleBuffer) {}

// Copies the scene references but gives the copy its own buffer and leaves rawImage empty, so
// Start finds the image on the copy's own object. A new handle field must be added here as well as
// in Fields, or copies lose it.
UIEffectContextRenderer::UIEffectContextRenderer(const UIEffectContextRenderer& o)
    : Behaviour(o),
      context(o.context),
      pfxEarnMoney(o.pfxEarnMoney),
      pfxSpendMoney(o.pfxSpendMoney),
      pfxEarnExp(o.pfxEarnExp),
      pfxSpendExp(o.pfxSpendExp),
      pfxEarnCrystal(o.pfxEarnCrystal),
      pfxSpendCrystal(o.pfxSpendCrystal),
      pfxEarnAds(o.pfxEarnAds),
      attractorTransform(o.attractorTransform),
      pfxFirework(o.pfxFirework),
      pfxFireEmber(o.pfxFireEmber),
      pfxCoinGlowDot(o.pfxCoinGlowDot),
      camera(o.camera),
      particles(kParticleBuffer) {}

void UIEffectContextRenderer::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("context", context);
  v("pfxEarnMoney", pfxEarnMoney);
  v("pfxSpendMoney", pfxSpendMoney);
  v("pfxEarnExp", pfxEarnExp);
  v("pfxSpendExp", pfxSpendExp);
  v("pfxEarnCrystal", pfxEarnCrystal);
  v("pfxSpendCrystal", pfxSpendCrystal);
  v("pfxEarnAds", pfxEarnAds);
  v("attractorTransform", attractorTransform);
  v("pfxFirework", pfxFirework);
  v("pfxFireEmber", pfxFireEmber);
  v("pfxCoinGlowDot", pfxCoinGlowDot);
  v("camera", camera);
}

UIEffectContextRenderer* UIEffectContextRenderer::Current() {
  if (UIEffectContextRenderer* held = currentIns.Get()) return held;
  // While nothing is found the handle stays empty, so each call searches again; a renderer loaded
  // later is therefore picked up.
  currentIns = engine::Engine::HasCurrent() ? engine::FindObjectOfType<UIEffectContextRenderer>() : nullptr;
  return currentIns.Get();
}

void UIEffectContextRenderer::Start() {
  if (engine::GameObject* c = context.Get()) c->SetActive(true);
  rawImage = gameObject()->GetComponent<UIEffectRawImage>();
  if (UIEffectRawImage* image = rawImage.Get()) {
    // Off until the first effect; SetIsActive turns it on.
    image->SetEnabled(false);
    // It lies above the whole interface: it must never take a tap meant for what is below.
    image->SetRaycastTarget(false);
  }
}

bool UIEffectContextRenderer::IsActive() const {
  const UIEffectRawImage* image = rawImage.Get();
  return image && image->enabled();
}

// Toggles only the image. The context is switched on for either value and is not switched off
// here, so the effect scene stays active while the image is hidden. Without an image the call does
// nothing.
void UIEffectContextRenderer::SetIsActive(bool value) {
  UIEffectRawImage* image = rawImage.Get();
  if (!image) return;
  if (engine::GameObject* c = context.Get()) c->SetActive(true);
  image->SetEnabled(value);
}

float UIEffectContextRenderer::OrthographicSize() const {
  const engine::Camera* c = camera.Get();
  // The fallback matches the size that Spend and Earn set, so drawing without a camera keeps their
  // scale.
  return c ? c->orthographicSize : 5.0f;
}

// A smaller size enlarges the effect: UIEffectRawImage divides by it, so the firework at 2 is
// drawn 2.5 times as large as coins at 5.
void UIEffectContextRenderer::SetSize(float size) {
  if (engine::Camera* c = camera.Get()) c->orthographicSize = size;
}

void UIEffectContextRenderer::ShowFirework() {
  SetSize(2.0f);
  SetIsActive(true);
  if (engine::ParticleSystem* p = pfxFirework.Get()) p->Play();
}

void UIEffectContextRenderer::ShowFireEmber() {
  SetSize(1.4f);
  SetIsActive(true);
  if (engine::ParticleSystem* p = pfxFireEmber.Get()) p->Play();
}

void UIEffectContextRenderer::Spend(engine::ParticleSystem* system) {
  SetSize(5.0f);
  SetIsActive(true);
  if (system) system->Play();
}

void UIEffectContextRenderer::EmitCoinSpend(int /*amount*/, int side) {
  if (engine::ParticleSystem* p = pfxSpendMoney.Get())
    p->transform()->SetLocalPosition(side < 0 ? engine::Vector3(-7.0f, 4.3f, 0.0f) : engine::Vector3(6.8f, 4.3f, 0.0f));
  Spend(pfxSpendMoney.Get());
}

void UIEffectContextRenderer::EmitExpSpend(int /*amount*/) { Spend(pfxSpendExp.Get()); }
void UIEffectContextRenderer::EmitCrystalSpend(int /*amount*/) { Spend(pfxSpendCrystal.Get()); }

// An amount of 1000 gives 51.2, so 51 particles; 100 gives 5.12, raised to 8; 5000 and above give
// 256. Clamping happens while the value is still a double, so a huge amount cannot overflow the
// cast to int.
int UIEffectContextRenderer::EarnParticleCount(int amount) {
  const double raw = static_cast<double>(amount) / 5000.0 * 256.0;
  const double rounded = std::nearbyint(raw);  // the default rounding mode: halves to even
  return static_cast<int>(std::clamp(rounded, static_cast<double>(kMinEarnParticles),
                                     static_cast<double>(kMaxEarnParticles)));
}

void UIEffectContextRenderer::Earn(engine::ParticleSystem* system, int amount) {
  // While a battle is fought its own coin pick-ups fly and no counter is on screen; its result dialog
  // shows the counters, so the earnings fly once the battle has ended.
  if (BattlefieldController::Instance() && !BattlefieldController::isEndGame) return;
  SetSize(5.0f);
  SetIsActive(true);
  // The image is already on at this point; if nothing plays, the next LateUpdate turns it off
  // again.
  if (!system) return;
  system->Play(false);
  // Play alone does not carry the amount; the count for this earning is emitted on top, so several
  // earnings in a row each add their own particles.
  system->Emit(EarnParticleCount(amount));
}

void UIEffectContextRenderer::EmitCoinEarn(int amount) { Earn(pfxEarnMoney.Get(), amount); }
void UIEffectContextRenderer::EmitExpEarn(int amount) { Earn(pfxEarnExp.Get(), amount); }
void UIEffectContextRenderer::EmitCrystalEarn(int amount) { Earn(pfxEarnCrystal.Get(), amount); }
void UIEffectContextRenderer::EmitAdsEarn(int amount) { Earn(pfxEarnAds.Get(), amount); }

void UIEffectContextRenderer::EmitSpend(const BaseItem* item) {
  if (!item) return;
  switch (item->ItemType()) {
    // Coins bought with through this path always burst on the left side; item types not listed
    // have no spend effect.
    case ItemType::Coin: EmitCoinSpend(item->Quantity(), -1); break;
    case ItemType::Exp: EmitExpSpend(item->Quantity()); break;
    case ItemType::Crystal: EmitCrystalSpend(item->Quantity()); break;
    default: break;
  }
}

void UIEffectContextRenderer::EmitSpend(const std::vector<BaseItem>& items) {
  for (const BaseItem& item : items) EmitSpend(&item);
}

void UIEffectContextRenderer::StopEffect() {
  for (engine::ParticleSystem* p : {pfxEarnMoney.Get(), pfxSpendMoney.Get(), pfxEarnExp.Get(), pfxSpendExp.Get(),
                                    pfxFirework.Get(), pfxFireEmber.Get(), pfxCoinGlowDot.Get(), pfxEarnAds.Get(),
                                    pfxEarnCrystal.Get(), pfxSpendCrystal.Get()})
    if (p) p->Stop();
}

bool UIEffectContextRenderer::IsCoinEarnPlaying() const {
  const engine::ParticleSystem* p = pfxEarnMoney.Get();
  return p && p->isPlaying();
}

// Moves each particle by the share of its remaining life that this frame takes, which gives an
// even speed and an arrival at the end of its life. With 0.5 s left, dt 0.1 and a distance of 10,
// k is 0.2 and the step is 2; next frame 0.4 s are left, k is 0.25 and the step on the remaining 8
// is again 2.
void UIEffectContextRenderer::Steer(engine::ParticleSystem* system, engine::Vector3 target, float dt) {
  if (!system || !system->isPlaying()) return;
  const int n = system->GetParticles(particles.data(), kParticleBuffer);
  engine::ParticleSystem* glow = pfxCoinGlowDot.Get();
  for (int i = 0; i < n; ++i) {
    engine::ParticleSystem::Particle& p = particles[static_cast<size_t>(i)];
    const float remaining = p.lifetime - p.age;
    // The last step of a life may be shorter than the frame: land on the target, never past it.
    const float k = remaining > dt ? dt / remaining : 1.0f;
    p.position += (target - p.position) * k;
    // Within one unit of the target each particle leaves one glow dot per frame, at its new
    // position.
    if (glow && (target - p.position).magnitude() < 1.0f) glow->Emit(p.position, 1);
  }
  // The buffer is a copy shared by all steered systems, so the moved particles must be written
  // back before the next Steer call overwrites it.
  system->SetParticles(particles.data(), n);
}

void UIEffectContextRenderer::LateUpdate() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  const engine::Transform* attractor = attractorTransform.Get();
  const engine::Vector3 target = attractor ? attractor->position() : engine::Vector3::zero();
  engine::Vector3 adsTarget = kAdsTarget;
  // kAdsTarget is local to the context, while steering works on the positions given by the
  // attractor's world position, so it is converted first.
  if (engine::GameObject* c = context.Get()) adsTarget = c->transform()->TransformPoint(kAdsTarget);
  if (dt > 0.0f) {
    Steer(pfxEarnMoney.Get(), target, dt);
    Steer(pfxEarnAds.Get(), adsTarget, dt);
    Steer(pfxEarnExp.Get(), target, dt);
    Steer(pfxEarnCrystal.Get(), target, dt);
  }
  bool any = false;
  // The glow dots are not in this list, so they alone do not keep the image on.
  for (engine::ParticleSystem* p : {pfxEarnMoney.Get(), pfxSpendMoney.Get(), pfxEarnExp.Get(), pfxSpendExp.Get(),
                                    pfxFirework.Get(), pfxFireEmber.Get(), pfxEarnCrystal.Get(), pfxSpendCrystal.Get(),
                                    pfxEarnAds.Get()})
    any = any || (p && p->isPlaying());
  if (!any && IsActive()) SetIsActive(false);
}
