#pragma once
// A scroll view: a finger drags the content inside the viewport. After release the content glides on
// (velocity × decelerationRate^dt each frame) and, when Elastic, an end that was pulled past the edge
// springs back, smooth-damped over `elasticity` seconds; Clamped stops at the edges, Unrestricted never
// does. Real time drives it, so it works while the game is paused. The normalised position (0 = left or
// bottom end, 1 = right or top end) can be written without clamping.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumJson.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate.
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  // The visible window (its own rectangle when not set).
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() { return NormalizedAlong(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
  float verticalNormalizedPosition() { return NormalizedAlong(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }

  UiEvent<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // How far the content must move (viewport space) to sit inside the view after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta);

 private:
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  void UpdateBounds();
  float NormalizedAlong(int axis);
  void SetNormalizedAlong(int axis, float value);
  void SetContentAnchoredPosition(Vector2 p);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Box view_, contentBox_;
  // What the bounds were last measured from: the same rectangles and the same local poses up both
  // chains give the same bounds, so they are not measured again.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  bool BoundsStillHold(const RectTransform* view, const RectTransform* content) const;
  void KeepBoundsInputs(const RectTransform* view, const RectTransform* content);
  bool boundsKnown_ = false;
  const RectTransform* boundsView_ = nullptr;
  const RectTransform* boundsContent_ = nullptr;
  uint64_t boundsGeometry_ = 0, boundsStructure_ = 0;
  std::vector<Pose> boundsPoses_;
  Vector2 prevPosition_;
  Box prevView_, prevContent_;
  bool havePrev_ = false;
};

ENGINE_UI_ENUM_JSON(ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")

}  // namespace engine
