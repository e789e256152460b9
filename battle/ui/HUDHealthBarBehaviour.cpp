/*
 * Draws one unit's health as a frame and a fill, and switches itself off when its time is over.
 * SetHost links bar and unit both ways and starts a one-second countdown; DoUpdate then follows
 * the unit, resizes the fill and fades both sprites. Switching off leads to OnDisable, which drops
 * the link so that the bar can serve another unit.
 */
#include "battle/ui/HUDHealthBarBehaviour.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(HUDHealthBarBehaviour, "HUDHealthBarBehaviour");

HUDHealthBarBehaviour::HUDHealthBarBehaviour() : curveAlpha(engine::AnimationCurve::Constant(0, 1, 1)) {}

void HUDHealthBarBehaviour::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("background", background);
  v("foreground", foreground);
  v("sizeDelta", sizeDelta);
  v("bgOriginA", bgOriginA);
  v("fgOriginA", fgOriginA);
  v("curveAlpha", curveAlpha);
}

void HUDHealthBarBehaviour::Awake() { EnsureCreated(); }

void HUDHealthBarBehaviour::EnsureCreated() {
  if (created_) return;
  created_ = true;
  if (!instance_) instance_ = gameObject();
  if (engine::SpriteRenderer* bg = background.Get()) bg->size = sizeDelta;
  fgSizeDelta = {sizeDelta.x - 0.02f, sizeDelta.y - 0.02f, 0.0f};
  if (engine::SpriteRenderer* fg = foreground.Get()) fg->size = {fgSizeDelta.x, fgSizeDelta.y};
}

engine::GameObject* HUDHealthBarBehaviour::Instance() const { return instance_.Get(); }
void HUDHealthBarBehaviour::SetInstance(engine::GameObject* instance) { instance_ = instance; }
engine::SpriteRenderer* HUDHealthBarBehaviour::Background() const { return background.Get(); }
engine::SpriteRenderer* HUDHealthBarBehaviour::Foreground() const { return foreground.Get(); }
Unit* HUDHealthBarBehaviour::Host() const { return host_.Get(); }

void HUDHealthBarBehaviour::SetColor(engine::Color color) {
  color_ = color;
  if (engine::SpriteRenderer* fg = foreground.Get()) fg->color = {color.r, color.g, color.b, fgOriginA};
}

void HUDHealthBarBehaviour::SetHost(Unit* host) {
  Unit* previous = host_.Get();
  // The unit's link is cleared only if it still points to this bar, so a different bar it has
  // since been given stays linked.
  if (previous && !host && previous->StickedHealthBar() == this) previous->SetStickedHealthBar(nullptr);
  host_ = host;
  if (host) {
    remainTime = 1.0f;
    float base = host->BaseBattleStats().hitPoint;
    // A base of 0 shows an empty bar instead of dividing by zero.
    lastNormHPSeeked = base > 0.0f ? host->RuntimeBattleStats().hitPoint / base : 0.0f;
    host->SetStickedHealthBar(this);
  }
}

void HUDHealthBarBehaviour::OnDisable() { SetHost(nullptr); }

void HUDHealthBarBehaviour::SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
  if (sprite && sprite->color.a != alpha) sprite->color.a = alpha;
}

void HUDHealthBarBehaviour::DoUpdate(float deltaTime) {
  // The time is tested before it is lowered, so the update that uses up the rest still draws, and
  // the next one switches the bar off.
  if (remainTime > 0.0f) {
    remainTime -= deltaTime;
  } else {
    gameObject()->SetActive(false);
    return;
  }
  if (Unit* host = host_.Get()) {
    float base = host->BaseBattleStats().hitPoint;
    lastNormHPSeeked = base > 0.0f ? host->RuntimeBattleStats().hitPoint / base : 0.0f;
    transform()->SetPosition(host->HeadHUDPosition());
  } else {
    // The host vanished: the fill empties smoothly until the second is over.
    lastNormHPSeeked = engine::Mathf::Lerp(lastNormHPSeeked, 0.0f, deltaTime);
  }
  if (engine::SpriteRenderer* fg = foreground.Get()) {
    // At half health a full width of 0.98 becomes 0.49, and x becomes (0.49 - 0.98) / 2 = -0.245,
    // which holds the left edge of a centred sprite at -0.49.
    float width = lastNormHPSeeked * fgSizeDelta.x;
    fg->size = {width, fgSizeDelta.y};
    engine::Transform* ft = fg->transform();
    engine::Vector3 local = ft->localPosition();
    local.x = (width - fgSizeDelta.x) / 2.0f;  // left-aligned
    ft->SetLocalPosition(local);
  }
  // The curve is read by elapsed time: with 0.25 seconds left it is evaluated at 0.75. Its value
  // scales each sprite's own base opacity.
  float a = curveAlpha.Evaluate(1.0f - std::min(remainTime, 1.0f));
  SetAlpha(background.Get(), a * bgOriginA);
  SetAlpha(foreground.Get(), a * fgOriginA);
}
