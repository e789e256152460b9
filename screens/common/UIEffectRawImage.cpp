/*
 * Paints the particles of the UIEffectContextRenderer on the same object as flat quads inside this
 * image's rectangle. Draw takes the camera position as the centre and its orthographic size as the
 * zoom, then goes through the systems one by one. It only reads the particles; their movement
 * happens in the renderer.
 */
#include "screens/common/UIEffectRawImage.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(UIEffectRawImage, "UIEffectRawImage");

void UIEffectRawImage::Fields(engine::FieldVisitor& v) {
  Graphic::Fields(v);
  v("coinSprite", coinSprite);
  v("expSprite", expSprite);
  v("crystalSprite", crystalSprite);
}

void UIEffectRawImage::Draw(const engine::UiDrawContext& ctx) {
  UIEffectContextRenderer* fx = gameObject()->GetComponent<UIEffectContextRenderer>();
  engine::RectTransform* rt = rectTransform();
  if (!fx || !rt) return;
  const engine::Rect rect = rt->rect();
  const engine::Camera* cam = fx->camera.Get();
  const engine::Vector3 centre = cam ? cam->transform()->position() : engine::Vector3::zero();
  const float size = fx->OrthographicSize();
  if (size <= 0.0f || rect.height <= 0.0f) return;
  // The orthographic size is half the visible height: a rectangle 1000 high at size 5 gives 100
  // canvas units per effect unit, and at size 2 it gives 250. The check above keeps this from
  // dividing by zero.
  const float scale = rect.height * 0.5f / size;  // effect units to canvas units

  // Sprites are loaded on the first draw that gets this far; changing a sprite path afterwards has
  // no effect.
  if (!resolved_) {
    resolved_ = true;
    coin_ = engine::Resources::Load<engine::Sprite>(coinSprite);
    exp_ = engine::Resources::Load<engine::Sprite>(expSprite);
    crystal_ = engine::Resources::Load<engine::Sprite>(crystalSprite);
  }
  auto draw = [&](const engine::ParticleSystem* system, engine::Sprite* sprite) {
    if (!system || system->particles().empty()) return;
    SDL_Texture* texture = nullptr;
    if (sprite) {
      // The texture is requested at the system's start size in pixels, while each quad below uses
      // its particle's own size.
      const int px = static_cast<int>(std::lround(system->startSize * scale * ctx.canvasScale));
      texture = sprite->Texture(ctx.sdl, px, px);
    }
    for (const engine::ParticleSystem::Particle& p : system->particles()) {
      const float half = p.size * scale * 0.5f;
      const float x = (p.position.x - centre.x) * scale, y = (p.position.y - centre.y) * scale;
      engine::Color c = p.color;
      // Sparks fade over their life; coins stay solid until they land.
      if (!texture && p.lifetime > 0.0f) c.a *= 1.0f - p.age / p.lifetime;
      engine::UiDraw::Quad(ctx, *rt, engine::Rect{x - half, y - half, half * 2, half * 2}, c * DrawColor(ctx), texture);
    }
  };
  // Later calls paint over earlier ones, so the earned coins cover their glow dots. Systems passed
  // without a sprite become plain fading quads.
  draw(fx->pfxFirework.Get(), nullptr);
  draw(fx->pfxFireEmber.Get(), nullptr);
  draw(fx->pfxSpendMoney.Get(), coin_);
  draw(fx->pfxSpendExp.Get(), exp_);
  draw(fx->pfxSpendCrystal.Get(), crystal_);
  draw(fx->pfxCoinGlowDot.Get(), nullptr);
  draw(fx->pfxEarnMoney.Get(), coin_);
  draw(fx->pfxEarnAds.Get(), coin_);
  draw(fx->pfxEarnExp.Get(), exp_);
  draw(fx->pfxEarnCrystal.Get(), crystal_);
}
