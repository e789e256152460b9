/*
 * Shows or hides a dot object in answer to UpdateBadge events and makes it pulse at random
 * intervals. The event listener lives from Awake to OnDestroy, while the pulse timer lives from
 * OnEnable to OnDisable, so a disabled badge still keeps its dot up to date. Each pulse schedules
 * the next, which forms a chain that only cancelling the timer ends.
 */
#include "core/BadgeUI.h"

#include "core/BadgeData.h"
#include "core/EventDispatcher.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(BadgeUI, "BadgeUI");

namespace {
constexpr const char* kPulseTag = "BadgePulse";
}

void BadgeUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("badgeGo", badgeGo);
  v("Type", Type);
}

void BadgeUI::Awake() {
  EventDispatcher::Instance().RegisterListener(EventID::UpdateBadge, this, &BadgeUI::OnUpdateBadge);
  registered_ = true;
}

void BadgeUI::OnDestroy() {
  // The flag limits removal to an object whose Awake ran; copies start with it false and register
  // for themselves.
  if (registered_) EventDispatcher::Instance().RemoveListener(EventID::UpdateBadge, this, &BadgeUI::OnUpdateBadge);
  registered_ = false;
}

void BadgeUI::OnEnable() { SchedulePulse(); }

void BadgeUI::OnDisable() { CancelInvoke(kPulseTag); }

void BadgeUI::SetActive(bool value) {
  if (engine::GameObject* dot = badgeGo.Get()) dot->SetActive(value);
}

bool BadgeUI::IsActive() const {
  engine::GameObject* dot = badgeGo.Get();
  return dot && dot->activeInHierarchy();
}

void BadgeUI::OnUpdateBadge(engine::Component*, const std::any& param) {
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
  // so such an event is ignored.
  const BadgeData* data = std::any_cast<BadgeData>(&param);
  if (!data || data->Type() != Type) return;
  SetActive(data->Number() > 0);
}

void BadgeUI::SchedulePulse() {
  // The upper bound is exclusive, hence the + 1 to reach kMaxPulseDelay.
  int delay = engine::Random::Cosmetic().Range(0, kMaxPulseDelay + 1);
  Invoke(kPulseTag, [this] { Pulse(); }, static_cast<double>(delay));
}

void BadgeUI::Pulse() {
  if (engine::GameObject* dot = badgeGo.Get(); dot && dot->activeInHierarchy()) {
    // The dot may be destroyed before the tween ends, so the callback holds a handle and looks it
    // up again. Setting the scale to 1 clears any remainder of the punch.
    engine::Handle<engine::GameObject> h = dot;
    engine::Tweens::PunchScale(dot->transform(), SCALE, kPulseDuration, 3, 1.0f).OnComplete([h] {
      if (engine::GameObject* d = h.Get()) d->transform()->SetLocalScale({1, 1, 1});
    });
  }
  // Also reached when the dot is hidden, so the chain goes on and a dot shown later pulses without
  // a new start.
  SchedulePulse();
}
