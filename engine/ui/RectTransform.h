#pragma once
// A transform for UI: a rectangle placed by anchors (fractions of the parent's rectangle), a pivot, a
// size delta and an anchored position. Replaces the plain Transform on its object.
//
// localPosition stays the stored pose (so move tweens work unchanged); the anchored position is its
// offset from the anchor reference point. When the parent's rectangle changes size, or the object moves
// to another parent without keeping its world position (and in copies), it keeps its anchored position.
// A transform that becomes a RectTransform takes its local position as its anchored position. A root canvas drives its own rectangle to the screen, so UI world coordinates are
// screen pixels with y up from the bottom-left.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;
  ~RectTransform() override = default;

  // anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition.
  void Fields(FieldVisitor& v) override;
  bool IsUiTransform() const override { return true; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  // Moves the rectangle around its anchored position (the pivot point stays put).
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // In local space: relative to the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets the size along one axis (0 = x, 1 = y), whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors to all edges of the parent with these insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Axis-aligned bounds of the corners in screen pixels (y up).
  Rect ScreenRect() const;
  // A screen point in this rectangle's local space (pivot-relative); false when it cannot be mapped.
  bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  RectTransform* parentRect() const;
  // Moves whenever any UI rectangle may have changed size or place relative to its anchors (anchors,
  // pivot, size, parents): a value seen twice with the same structure version means no rectangle moved.
  static uint64_t GeometryVersion() { return geometryVersion_; }
  // Applies parents' size changes to the pose of this transform and its ancestors. Reading the world
  // pose through the plain Transform interface sees it only after this (drawing and hits call it).
  void SyncChain() const;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  friend class Canvas;
  friend class LayoutRebuilder;
  // A layout pass's preferred size per axis, valid while layoutPass_ matches the pass (no map to fill).
  mutable float layoutPreferred_[2] = {0, 0};
  mutable uint64_t layoutPass_[2] = {0, 0};
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Applies a change of the parent's size: keeps the anchored position.
  void Sync() const;
  static void GeometryChanged() { ++geometryVersion_; }

  // The versions a cached answer was taken at; a copy starts with none.
  struct Stamp {
    uint64_t geometry = 0, structure = 0;
    Stamp() = default;
    Stamp(const Stamp&) {}
    Stamp& operator=(const Stamp&) {
      geometry = 0;
      return *this;
    }
    bool Current() const;
    void Take();
  };
  static inline uint64_t geometryVersion_ = 1;
  mutable Rect rect_;
  mutable Stamp rectStamp_;
  mutable Stamp syncStamp_;  // anchorRef_ matched the anchor reference at these versions

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The anchor reference the stored localPosition was last measured from.
  mutable Vector2 anchorRef_;
  mutable bool refValid_ = false;
};

}  // namespace engine
