/*
 * Scrolls a content rectangle inside a viewport by writing the content's anchored position.
 * UpdateBounds measures both as boxes in the viewport's local space; dragging, gliding and the
 * normalised positions are worked out from those boxes, so it has to run before they are read and
 * again once the content has moved. A drag places the content relative to where pointer and
 * content started. LateUpdate measures the speed during the drag, uses it to glide or spring back
 * after release, and raises onValueChanged when the position or a box differs from the last one
 * recorded.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect, "ScrollRect");

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Pulling past an edge by `over` moves the content less and less: at most one view size.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // With a view of 400, a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48; the sign of `over`
  // is kept.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}
}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("content", content_);
  v("viewport", viewport_);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
}

void ScrollRect::Awake() {
  if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
  dragging_ = false;
  // Makes the next LateUpdate record its starting values without raising onValueChanged.
  havePrev_ = false;
}

void ScrollRect::OnDisable() {
  // Without this, a view disabled in mid-drag or mid-glide would carry on when enabled again.
  dragging_ = false;
  velocity_ = Vector2::zero();
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

namespace {
bool SamePose(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SamePose(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

// A moved, turned or scaled ancestor of either rectangle can shift the content relative to the
// view, so the poses up both chains are compared along with the version counters. `i` runs on
// across both chains, and a chain that grew or shrank fails one of the two size checks.
bool ScrollRect::BoundsStillHold(const RectTransform* view, const RectTransform* content) const {
  if (!boundsKnown_ || view != boundsView_ || content != boundsContent_) return false;
  if (boundsGeometry_ != RectTransform::GeometryVersion() || boundsStructure_ != Component::StructureVersion())
    return false;
  size_t i = 0;
  for (const Transform* chain : {static_cast<const Transform*>(content), static_cast<const Transform*>(view)}) {
    for (const Transform* t = chain; t; t = t->parent(), ++i) {
      if (i == boundsPoses_.size()) return false;
      const Pose& p = boundsPoses_[i];
      if (!SamePose(t->localPosition(), p.position) || !SamePose(t->localRotation(), p.rotation) ||
          !SamePose(t->localScale(), p.scale))
        return false;
    }
  }
  return i == boundsPoses_.size();
}

// Must walk the chains in the same order as BoundsStillHold, content first and then view, because
// poses are matched by position in the list.
void ScrollRect::KeepBoundsInputs(const RectTransform* view, const RectTransform* content) {
  boundsPoses_.clear();
  for (const Transform* chain : {static_cast<const Transform*>(content), static_cast<const Transform*>(view)})
    for (const Transform* t = chain; t; t = t->parent())
      boundsPoses_.push_back({t->localPosition(), t->localRotation(), t->localScale()});
  boundsView_ = view;
  boundsContent_ = content;
  boundsGeometry_ = RectTransform::GeometryVersion();
  boundsStructure_ = Component::StructureVersion();
  boundsKnown_ = true;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  RectTransform* c = content();
  if (!view) return;
  // Anchor syncs first: they may move a pose up the content's chain.
  if (c) c->SyncChain();
  if (BoundsStillHold(view, c)) return;
  const Rect vr = view->rect();
  view_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!c) {
    // With no content the two boxes coincide, so nothing is hidden and CalculateOffset returns
    // zero.
    contentBox_ = view_;
    KeepBoundsInputs(view, nullptr);
    return;
  }
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& w : corners) {
    // All four corners are mapped, so a rotated or scaled content still gets an axis-aligned box
    // around it.
    Vector3 p = view->InverseTransformPoint(w);
    lo = Vector2::Min(lo, {p.x, p.y});
    hi = Vector2::Max(hi, {p.x, p.y});
  }
  // Content smaller than the view counts as view-sized, grown around its pivot, so it rests in place.
  const Vector2 viewSize = view_.size();
  for (int axis = 0; axis < 2; ++axis) {
    const float size = At(hi, axis) - At(lo, axis);
    const float need = At(viewSize, axis) - size;
    if (need > 0) {
      // For a view 400 tall and content 100 tall with pivot y = 1, need is 300: the low edge drops
      // by 300 and the high edge stays.
      const float p = At(c->pivot(), axis);
      At(lo, axis) -= need * p;
      At(hi, axis) += need * (1 - p);
    }
  }
  contentBox_ = {lo, hi};
  KeepBoundsInputs(view, c);
}

// Reads the boxes as last measured, so `delta` counts from the content position at that time. An
// axis that is switched off gets no offset.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 lo = contentBox_.min, hi = contentBox_.max;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    At(lo, axis) += At(delta, axis);
    At(hi, axis) += At(delta, axis);
    // With a view of 0 to 400 and content of -600 to 400, moving by -50 puts the high edge at 350,
    // so toMax is 50 and the offset +50. Moving by +50 leaves both ends covered and gives 0. The
    // 0.001 margin keeps rounding from counting as a gap.
    const float toMin = At(view_.min, axis) - At(lo, axis);
    const float toMax = At(view_.max, axis) - At(hi, axis);
    if (toMin < -0.001f) {
      At(offset, axis) = toMin;
    } else if (toMax > 0.001f) {
      At(offset, axis) = toMax;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  // A switched-off axis keeps its present value. SetNormalizedAlong writes the position directly
  // and so isn't held by this.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p.x != now.x || p.y != now.y) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

// A press stops a glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!c || !isActiveAndEnabled()) return;
  UpdateBounds();
  // Both start points are stored in one go; if the pointer can't be mapped, neither the drag nor
  // its content start is taken.
  if (!viewport()->ScreenToLocal(e.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!viewport()->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than from the previous event, so the rubber-band
  // reduction doesn't build up from one event to the next.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
  // This puts the content back at the edge, and Elastic then gives back part of the pull. In a 400
  // view, a drag 100 past the edge ends about 48 past it; Clamped stays at the edge.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = view_.size();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(pos, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vector2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = v;
        const float from = At(pos, axis);
        // SmoothDamp updates `speed` as it goes, so the spring takes over the release velocity and
        // carries it into the next frame.
        At(pos, axis) = Mathf::SmoothDamp(from, from + At(offset, axis), speed, elasticity, Mathf::Infinity, dt);
        v = std::fabs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // Raising to the power of dt makes the decay independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second however many frames that took.
        v *= std::pow(decelerationRate, dt);
        // The decay alone only approaches zero, so speeds below 1 unit per second end the glide.
        if (std::fabs(v) < 1) v = 0;
        At(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The glide may have run past an edge in this step; the correction counts from the position
    // the boxes were measured at.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    // Needs prevPosition_ from the previous frame, so it has to come before the update below.
    // Blending by dt * 10 (0.2 at dt = 0.02) evens out the speed, so one jerky frame doesn't
    // decide the glide.
    const Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
  }
  const Vector2 now = c->anchoredPosition();
  auto same = [](const Box& a, const Box& b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
  };
  if (!havePrev_ || now.x != prevPosition_.x || now.y != prevPosition_.y || !same(view_, prevView_) ||
      !same(contentBox_, prevContent_)) {
    const bool first = !havePrev_;
    // The new values are stored before the event is raised, so if a listener moves the content,
    // the next LateUpdate sees a difference and raises it again.
    prevPosition_ = now;
    prevView_ = view_;
    prevContent_ = contentBox_;
    havePrev_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::NormalizedAlong(int axis) {
  UpdateBounds();
  const float contentSize = At(contentBox_.size(), axis), viewSize = At(view_.size(), axis);
  // Nothing is hidden here, and the division below would be by zero when the sizes are equal, so
  // the answer is one end or the other.
  if (contentSize <= viewSize) return At(view_.min, axis) > At(contentBox_.min, axis) ? 1.0f : 0.0f;
  return (At(view_.min, axis) - At(contentBox_.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  const float hidden = At(contentBox_.size(), axis) - At(view_.size(), axis);
  // With a view of 0 to 400 and content 1000 long, 600 is hidden, and value 0.25 wants the
  // content's low edge at -150. A value outside 0 to 1 passes the edge, and LateUpdate brings it
  // back when the movement is Elastic.
  const float wantMin = At(view_.min, axis) - value * hidden;
  const float shift = wantMin - At(contentBox_.min, axis);
  if (std::fabs(shift) <= 0.0001f) return;
  Vector2 p = c->anchoredPosition();
  At(p, axis) += shift;
  c->SetAnchoredPosition(p);
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedAlong(0), NormalizedAlong(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  // Each call measures again after moving, so the second axis starts from the result of the first.
  SetNormalizedAlong(0, p.x);
  SetNormalizedAlong(1, p.y);
}

}  // namespace engine
