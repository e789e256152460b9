#pragma once
// Pointer events of the UI and the interfaces that receive them. A component implements the ones it
// wants; the EventSystem hands each event to the nearest enabled implementer up the parent chain from
// the object under the pointer.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, y up
  Vector2 delta;          // since the previous event of this press
  Vector2 pressPosition;  // where the press began
  Handle<GameObject> pointerCurrentRaycast;  // top object under the pointer now
  Handle<GameObject> pointerPress;           // object that took the press (down or click handler)
  Handle<GameObject> rawPointerPress;        // top object under the press
  Handle<GameObject> pointerDrag;            // object that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  // A potential-drag handler may clear it to start dragging at the first movement.
  bool useDragThreshold = true;
  int clickCount = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
