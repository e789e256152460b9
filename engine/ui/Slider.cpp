/*
 * Maps a pointer position to a value and the value back to anchors. A press or drag goes through
 * SetFromPointer, SetNormalizedValue and SetValue, which clamps, stores, moves the rectangles and
 * then notifies. The range and direction are plain public fields, so LateUpdate recomputes the
 * anchors every frame to pick up changes to them.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider, "Slider");

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("value", value_);
  v("direction", direction);
  v("fillRect", fillRect_);
  v("handleRect", handleRect_);
}

float Slider::Clamp(float v) const {
  // Sorting the ends lets a range run backwards: with min 10 and max 0, 12 is clamped to 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
  v = Clamp(v);
  // Compared after clamping, so dragging on past the end of the track fires no further events.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n, bool notify) {
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)), notify);
}

void Slider::OnEnable() {
  // Fields writes value_ directly, so a loaded value is clamped here, without an event.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    float& lo = vertical ? amin.y : amin.x;
    float& hi = vertical ? amax.y : amax.x;
    if (reversed) {
      // At n = 0.25 a reversed fill spans 0.75 to 1; a forward one spans 0 to 0.25.
      lo = 1 - n;
    } else {
      hi = n;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    const float at = reversed ? 1 - n : n;
    if (vertical) {
      amin.y = amax.y = at;
    } else {
      amin.x = amax.x = at;
    }
    handle->SetAnchors(amin, amax);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect_.Get()) track = h->parentRect();
  if (!track) {
    if (RectTransform* f = fillRect_.Get()) track = f->parentRect();
  }
  if (!track) track = rectTransform();
  if (!track) return;
  Vector2 local;
  if (!track->ScreenToLocal(screen, local)) return;
  const Rect r = track->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const float size = vertical ? r.height : r.width;
  if (size <= 0) return;
  // With r.x = -100, width 200 and local.x = -50, n is 0.25, or 0.75 when reversed.
  // SetNormalizedValue clamps points beyond the track.
  float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base call returns early only for itself, so the test is needed again before the value may
  // move.
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
