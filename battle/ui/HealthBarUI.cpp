/*
 * Shows a unit's remaining hit points as a shrinking sprite. The host's damage callback merely
 * sets a show timer; Update counts that timer down and calls Refresh at intervals, and Refresh
 * decides visibility, position and width. A hit can therefore take up to one refresh interval to
 * show.
 */
#include "battle/ui/HealthBarUI.h"

#include "battle/units/Unit.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(HealthBarUI, "HealthBarUI");

namespace {
constexpr const char* kListenKey = "HealthBarUI";
}

void HealthBarUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Host", Host);
  v("healthBarGo", healthBarGo);
  v("background", background);
  v("foreground", foreground);
  v("sizeDelta", sizeDelta);
  v("deltaTimeUpdate", deltaTimeUpdate);
}

void HealthBarUI::Awake() {
  if (engine::SpriteRenderer* bg = background.Get()) bg->size = sizeDelta;
  // The foreground is 0.02 smaller on both axes, which leaves a rim of 0.01 per side when it is
  // centred on the background.
  fgSizeDelta = {sizeDelta.x - 0.02f, sizeDelta.y - 0.02f, 0.0f};
  if (engine::SpriteRenderer* fg = foreground.Get()) fg->size = {fgSizeDelta.x, fgSizeDelta.y};
}

void HealthBarUI::OnEnable() {
  Refresh();
  if (engine::GameObject* bar = healthBarGo.Get()) bar->transform()->SetRotation(engine::Quaternion());
  if (Unit* host = Host.Get()) {
    engine::Handle<HealthBarUI> self(this);
    // Removing the key first keeps a single registration however often the component is enabled.
    // The callback holds a handle, so it does nothing once the bar is gone.
    host->CbOnTakeDamage.Remove(kListenKey);
    host->CbOnTakeDamage.Add(kListenKey, [self](Unit*, float) {
      if (HealthBarUI* bar = self.Get()) bar->timeShowCurrent = 1.0f;
    });
  }
}

void HealthBarUI::OnDisable() {
  if (Unit* host = Host.Get()) host->CbOnTakeDamage.Remove(kListenKey);
}

void HealthBarUI::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  if (timeShowCurrent > 0.0f) timeShowCurrent -= dt;
  currentTime -= dt;
  if (currentTime <= 0.0f) {
    currentTime = deltaTimeUpdate;
    Refresh();
  }
}

void HealthBarUI::Refresh() {
  Unit* host = Host.Get();
  const bool show = host && host->RuntimeBattleStats().hitPoint < ConfigConstants::HitPointDeadDeerDefault * 0.25f &&
                    timeShowCurrent > 0.0f;
  if (engine::GameObject* bar = healthBarGo.Get(); bar && bar->activeSelf() != show) bar->SetActive(show);
  if (!host) return;
  float base = host->BaseBattleStats().hitPoint;
  // A base of zero or less counts as an empty bar, which avoids the division.
  lastNormHPSeeked = base > 0.0f ? host->RuntimeBattleStats().hitPoint / base : 0.0f;
  if (engine::GameObject* bar = healthBarGo.Get()) bar->transform()->SetPosition(host->HeadHUDPosition());
  if (engine::SpriteRenderer* fg = foreground.Get()) {
    float width = lastNormHPSeeked * fgSizeDelta.x;
    fg->size = {width, fgSizeDelta.y};
    engine::Vector3 local = fg->transform()->localPosition();
    // Shifts the sprite by half the lost width so its left edge stays put. With a full width of
    // 0.98 at half health, width is 0.49 and x is -0.245, so a centred sprite still starts at
    // -0.49.
    local.x = (width - fgSizeDelta.x) / 2.0f;
    fg->transform()->SetLocalPosition(local);
  }
}
