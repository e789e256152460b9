/*
 * Turns pointer drags or key presses into a direction of length at most 1. The pointer handlers
 * record where the finger went down and where it is now, and OnDrag computes the value; Update
 * places ring and knob from the same two points. A non-zero dragOrigin doubles as the sign that a
 * finger is down. Without one, Update decays the value, glides the images home and, on PC,
 * replaces the value with the key state.
 */
#include "battle/ui/JoystickArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tournament/TourV2Service.h"

ENGINE_REGISTER_COMPONENT(JoystickArea, "JoystickArea");

using engine::Vector2;
using engine::Vector3;

namespace {
// Shortens a vector that is too long and leaves shorter ones alone: (3, 4) with a limit of 1
// becomes (0.6, 0.8).
Vector2 ClampLength(Vector2 v, float maxLength) {
  const float m = v.magnitude();
  return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
Vector3 Flat(Vector2 v) { return {v.x, v.y, 0.0f}; }
}  // namespace

void JoystickArea::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("joystickOuter", joystickOuter);
  v("joystickInner", joystickInner);
  v("radiusThreshold", radiusThreshold);
  v("touchReceiveImg", touchReceiveImg);
  v("keyboardZone", keyboardZone);
  v("keyOnSprite", keyOnSprite);
  v("keyOffSprite", keyOffSprite);
  v("keyW", keyW);
  v("keyS", keyS);
  v("keyA", keyA);
  v("keyD", keyD);
}

void JoystickArea::Awake() {
  isOnPC = TourV2Service::IsOnPC();
  ApplyEdition();
}

void JoystickArea::SetIsOnPC(bool onPC) {
  isOnPC = onPC;
  ApplyEdition();
}

void JoystickArea::ApplyEdition() {
  if (engine::Image* surface = touchReceiveImg.Get()) surface->SetEnabled(!isOnPC);
  if (engine::Image* ring = joystickOuter.Get()) ring->gameObject()->SetActive(!isOnPC);
  if (engine::Image* knob = joystickInner.Get()) knob->gameObject()->SetActive(!isOnPC);
  if (engine::GameObject* keys = keyboardZone.Get()) keys->SetActive(isOnPC);
}

void JoystickArea::Start() {
  if (engine::Image* ring = joystickOuter.Get()) ring->SetRaycastTarget(false);
  if (engine::Image* knob = joystickInner.Get()) {
    knob->SetRaycastTarget(false);
    // The knob's place in the scene is remembered here as home, before any drag moves it.
    const Vector3 p = knob->transform()->localPosition();
    defaultInnerPos = {p.x, p.y};
  }
}

// Pixels per canvas unit, used to turn pointer positions into local ones: 100 pixels at scale 2
// are 50 units. The result is above zero in every case, so callers can divide by it.
float JoystickArea::CanvasScale() const {
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  return s > 0.0f ? s : 1.0f;
}

void JoystickArea::OnPointerDown(engine::PointerEventData& e) { dragOrigin = dragUpdate = e.position; }

void JoystickArea::OnDrag(engine::PointerEventData& e) {
  dragUpdate = e.position;
  // With a threshold of 100, a drag of 50 pixels gives length 0.5 and one of 150 gives 1. A
  // threshold of zero or less gives no deflection.
  value_ = radiusThreshold > 0.0f ? ClampLength((dragUpdate - dragOrigin) * (1.0f / radiusThreshold), 1.0f)
                                  : Vector2::zero();
}

// Clears the points but leaves value_, which Update then lets decay.
void JoystickArea::OnPointerUp(engine::PointerEventData&) { dragOrigin = dragUpdate = Vector2::zero(); }

void JoystickArea::Update() {
  engine::Transform* ring = joystickOuter ? joystickOuter->transform() : nullptr;
  engine::Transform* knob = joystickInner ? joystickInner->transform() : nullptr;
  const float scale = CanvasScale();
  if (dragOrigin.magnitude() > 0.0f) {
    const Vector2 toPointer = dragUpdate - dragOrigin;
    const float a = std::atan2(toPointer.y, toPointer.x);
    // The knob stops at the threshold while the pointer may go further. With no movement the reach
    // is 0, so the angle does not matter.
    const float reach = std::min(toPointer.magnitude(), radiusThreshold);
    if (knob) knob->SetLocalPosition(Flat((dragOrigin + Vector2(std::cos(a), std::sin(a)) * reach) * (1.0f / scale)));
    if (ring) ring->SetLocalPosition(Flat(dragOrigin * (1.0f / scale)));
    return;
  }
  const float dt = static_cast<float>(engine::Time::deltaTime());
  // At 20 units per second a full deflection is gone after 0.05 s.
  if (value_.sqrMagnitude() > 0.0f) value_ = Vector2::MoveTowards(value_, Vector2::zero(), dt * kDecayRate);
  // A fraction of the remaining way, so the glide slows as it nears home: a frame of 0.02 s covers
  // 0.2 of it. The clamp keeps a long frame from overshooting.
  const float k = engine::Mathf::Clamp01(dt * kReturnRate);
  for (engine::Transform* t : {knob, ring}) {
    if (t) t->SetLocalPosition(Vector3::LerpUnclamped(t->localPosition(), Flat(defaultInnerPos), k));
  }
  if (!isOnPC) return;
  using engine::Input;
  using engine::KeyCode;
  Vector2 keys;
  // With opposite keys held together, D wins over A and S wins over W.
  keys.x = Input::GetKey(KeyCode::D) ? 1.0f : (Input::GetKey(KeyCode::A) ? -1.0f : 0.0f);
  keys.y = Input::GetKey(KeyCode::S) ? -1.0f : (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f);
  // Overwrites the decayed value, so letting go of the keys stops at once. Clamping turns the
  // diagonal (1, 1) into about (0.71, 0.71), no faster than a straight direction.
  value_ = ClampLength(keys, 1.0f);
  const std::pair<KeyCode, engine::Image*> hints[] = {
      {KeyCode::W, keyW.Get()}, {KeyCode::S, keyS.Get()}, {KeyCode::A, keyA.Get()}, {KeyCode::D, keyD.Get()}};
  for (const auto& [key, hint] : hints) {
    if (Input::GetKeyDown(key)) SetKeyHint(hint, true);
    if (Input::GetKeyUp(key)) SetKeyHint(hint, false);
  }
}

void JoystickArea::SetKeyHint(engine::Image* hint, bool on) {
  if (hint) hint->SetSprite(on ? keyOnSprite : keyOffSprite);
}

void JoystickArea::OnDisable() {
  // Dropping the origin too keeps a drag cut short by disabling from counting as held when the
  // component is enabled again.
  dragOrigin = dragUpdate = value_ = Vector2::zero();
  // Hints change on key-down and key-up in Update, and a release while disabled would be missed,
  // so they are reset here.
  for (engine::Image* hint : {keyW.Get(), keyS.Get(), keyA.Get(), keyD.Get()}) SetKeyHint(hint, false);
}
