#pragma once
// The on-screen stick that steers the troop the player controls: a finger down on the touch surface
// sets the origin, dragging deflects the knob up to `radiusThreshold` pixels, and `Value` is the
// deflection (length at most 1; x right, y up). After the finger lifts the value decays to zero and
// ring and knob glide home. On the PC edition the touch surface is off and W, A, S, D give the value.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class JoystickArea : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  static constexpr float kDecayRate = 20.0f;   // value units per second after release
  static constexpr float kReturnRate = 10.0f;  // fraction per second of the knob's way home

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  engine::Vector2 Value() const { return value_; }
  bool IsOnPC() const { return isOnPC; }
  // Switches between the touch stick and the key hints.
  void SetIsOnPC(bool onPC);
  engine::Vector2 DragOrigin() const { return dragOrigin; }
  engine::Vector2 DefaultInnerPos() const { return defaultInnerPos; }

  // Scene values.
  engine::Handle<engine::Image> joystickOuter;
  engine::Handle<engine::Image> joystickInner;
  float radiusThreshold = 100.0f;
  engine::Handle<engine::Image> touchReceiveImg;
  engine::Handle<engine::GameObject> keyboardZone;
  std::string keyOnSprite, keyOffSprite;
  engine::Handle<engine::Image> keyW, keyS, keyA, keyD;

 private:
  void ApplyEdition();
  float CanvasScale() const;
  void SetKeyHint(engine::Image* hint, bool on);

  bool isOnPC = false;
  engine::Vector2 dragOrigin, dragUpdate;
  engine::Vector2 value_;
  engine::Vector2 defaultInnerPos;
};
