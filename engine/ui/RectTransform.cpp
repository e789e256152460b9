/*
 * Derives a rectangle from the parent's rectangle, anchors, pivot and sizeDelta, and keeps the
 * pose in step with it. The pose is the stored position; anchoredPosition is its distance from
 * anchorRef_, the anchor point the pose was last based on. Sync shifts the pose when that point
 * has moved, and runs lazily from the getters. Rectangles and syncs are cached under shared
 * version counters, so code that writes the fields directly must call GeometryChanged.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, "RectTransform");

void RectTransform::Fields(FieldVisitor& v) {
  Transform::Fields(v);
  // The visitor works on copies, and differences go through the setters, so a loaded value updates
  // pose and caches while a mere read changes nothing.
  Vector2 amin = anchorMin_, amax = anchorMax_, piv = pivot_, size = sizeDelta_;
  v("anchorMin", amin);
  v("anchorMax", amax);
  v("pivot", piv);
  v("sizeDelta", size);
  if (amin.x != anchorMin_.x || amin.y != anchorMin_.y || amax.x != anchorMax_.x || amax.y != anchorMax_.y)
    SetAnchors(amin, amax);
  if (piv.x != pivot_.x || piv.y != pivot_.y) SetPivot(piv);
  if (size.x != sizeDelta_.x || size.y != sizeDelta_.y) {
    sizeDelta_ = size;
    GeometryChanged();
  }
  // A property: read and written through the pose, so prefabs and the driver see the anchored offset.
  Vector2 anchored = anchoredPosition();
  // Handled last, so that a loaded offset is measured from the anchors and pivot loaded just
  // above.
  Vector2 before = anchored;
  v("anchoredPosition", anchored);
  if (anchored.x != before.x || anchored.y != before.y) SetAnchoredPosition(anchored);
}

// RectTransform is the only UI transform: the virtual test is far cheaper than a cast up the chain.
RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p && p->IsUiTransform() ? static_cast<RectTransform*>(p) : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = parentRect()) return p->rect();
  return Rect();
}

// The point between the anchors at the pivot's fraction, in the parent's local space. For a parent
// 200 wide with its pivot at 0.5, anchors 0 and 0.5 and an own pivot of 0.5 give 0.25, so x = -100
// + 50 = -50.
Vector2 RectTransform::AnchorReference() const {
  Rect p = ParentRect();
  Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return {p.x + p.width * a.x, p.y + p.height * a.y};
}

// The geometry counter is shared by all rectangles, so a change to one expires the caches of all;
// no list of dependents is needed.
bool RectTransform::Stamp::Current() const {
  return geometry == geometryVersion_ && structure == Component::StructureVersion();
}

void RectTransform::Stamp::Take() {
  geometry = geometryVersion_;
  structure = Component::StructureVersion();
}

// Asked many times a frame up every chain: kept until a rectangle or a tree changes.
Rect RectTransform::rect() const {
  if (rectStamp_.Current()) return rect_;
  Rect p = ParentRect();
  // The parent's size times the anchor span, plus sizeDelta: 200 wide, span 1 and sizeDelta -20
  // give 180. The origin is the pivot, so with pivot 0.5 x runs from -90 to 90.
  Vector2 s = Vector2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  rectStamp_.Take();
  return rect_;
}

void RectTransform::Sync() const {
  if (syncStamp_.Current()) return;
  // Before any reference exists it is taken as zero, so a position set up to then is read as the
  // offset from the anchors.
  if (!refValid_) {
    anchorRef_ = {0, 0};
    refValid_ = true;
  }
  Vector2 ref = AnchorReference();
  if (ref.x != anchorRef_.x || ref.y != anchorRef_.y) {
    // Called from const getters, yet it must move the pose.
    auto* self = const_cast<RectTransform*>(this);
    Vector3 lp = localPosition();
    lp.x += ref.x - anchorRef_.x;
    lp.y += ref.y - anchorRef_.y;
    self->SetLocalPosition(lp);
    anchorRef_ = ref;
  }
  syncStamp_.Take();
}

// World results depend on the pose of every ancestor, and Sync mends only one. The order is free,
// because the anchor point depends on sizes and not on poses.
void RectTransform::SyncChain() const {
  for (const Transform* t = this; t; t = t->parent())
    if (t->IsUiTransform()) static_cast<const RectTransform*>(t)->Sync();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  // Keeping the world position: the pose already holds it, so the offset is measured from here.
  // Otherwise the old offset stays and the next sync moves the pose to the new anchors.
  GeometryChanged();
  if (!worldPositionStays) return;
  anchorRef_ = AnchorReference();
  refValid_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  Vector3 lp = localPosition();
  return {lp.x - anchorRef_.x, lp.y - anchorRef_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Sync();
  Vector3 lp = localPosition();
  SetLocalPosition({anchorRef_.x + p.x, anchorRef_.y + p.y, lp.z});
}

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min.x == anchorMin_.x && min.y == anchorMin_.y && max.x == anchorMax_.x && max.y == anchorMax_.y) return;
  // The offset is kept and the pose moves to the new anchors. sizeDelta is kept too, so a
  // different anchor span changes the size.
  Vector2 anchored = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  GeometryChanged();
  anchorRef_ = AnchorReference();
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 p) {
  if (p.x == pivot_.x && p.y == pivot_.y) return;
  Vector2 anchored = anchoredPosition();
  pivot_ = p;
  GeometryChanged();
  anchorRef_ = AnchorReference();
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(Vector2 s) {
  // Writing an equal size must not count as a change, or a layout pass that repeats its values
  // would never settle.
  if (s.x == sizeDelta_.x && s.y == sizeDelta_.y) return;
  sizeDelta_ = s;
  GeometryChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = ParentRect();
  Vector2 s = sizeDelta_;
  if (axis == 0) {
    // Solves the rect() formula for sizeDelta: size 150 in a parent of 200 with span 0.5 needs 50.
    s.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  } else {
    s.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(s);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // Insets of 10 left and 30 right give sizeDelta -40 and, at pivot 0.5, an offset of -10. In a
  // parent 200 wide the edges are then -90 and 70.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  GeometryChanged();
  anchorRef_ = AnchorReference();
  refValid_ = true;
  // The rectangle's edges sit at the insets whatever the pivot.
  Vector2 anchored{left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
  SetAnchoredPosition(anchored);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // Needed before TransformPoint, which would otherwise use poses from before the last anchor
  // move.
  SyncChain();
  Rect r = rect();
  out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::ScreenRect() const {
  Canvas::DriveRootOf(this);
  Vector3 c[4];
  GetWorldCorners(c);
  // Under rotation any corner may be the extreme one, so all four are compared; the result is the
  // enclosing upright box.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
  SyncChain();
  Vector3 s = lossyScale();
  // A zero scale cannot be inverted; ContainsScreenPoint then reports a miss.
  if (s.x == 0.0f || s.y == 0.0f) return false;
  Vector3 p = InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenToLocal(screenPoint, local)) return false;
  Rect r = rect();
  // Tested in local space, so a rotated rectangle is matched exactly and not by its box. Points on
  // the edges count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
