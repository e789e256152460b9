#pragma once
// A value between min and max, set by pressing or dragging along its track. The fill rectangle grows
// from the start edge to the value; the handle sits at the value. The track is the handle's parent
// (or the fill's parent, or the slider itself).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect (and Selectable's).
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float n, bool notify = true);
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  RectTransform* fillRect() const { return fillRect_.Get(); }
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetFillRect(RectTransform* r) { fillRect_ = r; }
  void SetHandleRect(RectTransform* r) { handleRect_ = r; }

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  float value_ = 0;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
};

ENGINE_UI_ENUM_JSON(Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

}  // namespace engine
