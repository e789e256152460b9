/*
 * Turns one number, the scroll view's normalised position, into the battle camera's sideways
 * place. Start measures the screen and ground, sizes the scroll content and wires the buttons.
 * Drags, arrow glides, zone glides and troop following all write that number, and LateUpdate alone
 * converts it to a world x and adds the temporary peek. The focused troop decides which controls
 * show: Update feeds it the joystick and refreshes its buttons, while the attack and spell
 * handlers pass orders on to it.
 */
#include "battle/ui/SlingCamera.h"

#include <cmath>

#include "abilities/kinds/Ability.h"
#include "battle/managers/Castle.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/JoystickArea.h"
#include "battle/ui/TroopInputController.h"
#include "battle/units/Troop.h"
#include "core/Log.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tournament/TourV2Service.h"

ENGINE_REGISTER_COMPONENT(OverlayPanel, "OverlayPanel");
ENGINE_REGISTER_COMPONENT(SlingCamera, "SlingCamera");

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------------
// Overlay

void OverlayPanel::OnBeginDrag(engine::PointerEventData&) { deltaValue_ = Vector2::zero(); }
// Each event carries only the movement since the last one, so moves of 3 and 4 add up to 7.
void OverlayPanel::OnDrag(engine::PointerEventData& e) { deltaValue_ = deltaValue_ + e.delta; }
void OverlayPanel::OnEndDrag(engine::PointerEventData&) { deltaValue_ = Vector2::zero(); }
// LateUpdate disables the overlay when the focus ends, possibly in mid-drag; a total left over
// would show up as a peek at the next focus.
void OverlayPanel::OnDisable() { deltaValue_ = Vector2::zero(); }

// ---------------------------------------------------------------------------------------------------
// Set-up

void SlingCamera::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("scrollRect", scrollRect);
  v("groundCollider", groundCollider);
  v("overlayPanel", overlayPanel);
  v("buttonCastSpell", buttonCastSpell);
  v("buttonAttack", buttonAttack);
  v("buttonDropSelection", buttonDropSelection);
  v("joyStickArea", joyStickArea);
  v("leftSideBlockOffset", leftSideBlockOffset);
  v("rightSidelBlockOffset", rightSidelBlockOffset);
  v("miscLayer", miscLayer);
  v("clampWidthValue", clampWidthValue);
  v("buttonScrollLeft", buttonScrollLeft);
  v("buttonScrollRight", buttonScrollRight);
  v("cam", cam);
}

void SlingCamera::Awake() { AwakeSingleton(); }

void SlingCamera::Start() {
  if (!cam) cam = GetComponentInChildren<engine::Camera>();
  engine::Camera* c = cam.Get();
  if (!c) {
    Log::Error("[Battle] SlingCamera: no camera");
    return;
  }
  engine::Transform* t = c->transform();
  // A level camera gets the battle's downward tilt once.
  float pitch = t->eulerAngles().x;
  // A slight upward tilt can read as 350 degrees. Folded to -10 it counts as not yet tilted and
  // ends at 20; a camera already looking down is left alone.
  if (pitch > 180.0f) pitch -= 360.0f;
  if (pitch <= 0.0f) t->SetRotation(t->rotation() * engine::Quaternion::AngleAxis(30.0f, Vector3::right()));

  // The camera's distance from the world origin serves as the depth at which the screen corners
  // are projected. Half the width between them is how far the camera must stay from a ground edge
  // to keep that edge at the side of the screen.
  const float a = t->position().magnitude();
  const Vector3 bottomLeft = c->ScreenToWorldPoint({0.0f, 0.0f, a});
  const Vector3 topRight =
      c->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), a});
  scrWOffset = (topRight.x - bottomLeft.x) * 0.5f;

  Vector3 lo, hi;
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!GroundBounds(lo, hi)) {
    Log::Error("[Battle] SlingCamera: no ground collider");
  } else if (engine::RectTransform* content = scroll ? scroll->content() : nullptr) {
    // The ground's width in screen pixels sets how far the player has to drag. A span of 4000
    // pixels on a canvas scaled by 2 gives a content width of 4000 * 0.75 / 2 = 1500.
    const float x0 = c->WorldToScreenPoint(lo).x, x1 = c->WorldToScreenPoint(hi).x;
    float scale = 1.0f;
    if (OverlayPanel* overlay = overlayPanel.Get()) {
      if (auto* canvas = overlay->GetComponentInParent<engine::Canvas>()) scale = canvas->rootCanvas()->scaleFactor();
    }
    content->SetSizeWithCurrentAnchors(0, (x1 - x0) * 0.75f / (scale > 0.0f ? scale : 1.0f));
  }
  SetNormalizedPosition(0.0f);

  // Listeners hold a handle and not a bare pointer, so a click after this component is gone does
  // nothing.
  engine::Handle<SlingCamera> self = this;
  auto wire = [&](const engine::Handle<engine::Button>& button, void (SlingCamera::*fn)()) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener([self, fn] {
        if (SlingCamera* me = self.Get()) (me->*fn)();
      });
  };
  wire(buttonAttack, &SlingCamera::HandleAttack);
  void (SlingCamera::*spells[])() = {&SlingCamera::HandleCastSpell0, &SlingCamera::HandleCastSpell1,
                                     &SlingCamera::HandleCastSpell2};
  // There are three spell handlers, so buttons beyond the third stay unwired.
  for (size_t i = 0; i < buttonCastSpell.size() && i < 3; ++i) wire(buttonCastSpell[i], spells[i]);
  wire(buttonScrollLeft, &SlingCamera::MoveToLeft);
  wire(buttonScrollRight, &SlingCamera::MoveToRight);
  if (engine::Button* drop = buttonDropSelection.Get()) {
    drop->onClick.AddListener([] {
      if (TroopInputController* input = TroopInputController::Instance()) input->ClearCurrentSelection();
    });
  }
  // SetFocusingTroop ignores an unchanged troop, so the unfocused state has to be applied once
  // here to hide the controls.
  RefreshControlButtons();
  isOnPC = TourV2Service::IsOnPC();
}

// A glide cut short never reaches its own reset, and a flag left true would make both arrow
// buttons dead.
void SlingCamera::OnDisable() { isMoving = false; }

// Returns false and leaves both corners untouched when there is no ground collider, so callers
// must test the result before using them.
bool SlingCamera::GroundBounds(Vector3& min, Vector3& max) const {
  const engine::Collider* ground = groundCollider.Get();
  if (!ground) return false;
  const engine::Bounds b = ground->bounds();
  min = b.min();
  max = b.max();
  return true;
}

Vector3 SlingCamera::StarPoint() const {
  Vector3 lo, hi;
  if (!GroundBounds(lo, hi)) return Vector3::zero();
  return lo * ConfigConstants::RatioGroundPoint;
}

Vector3 SlingCamera::EndPoint() const {
  Vector3 lo, hi;
  if (!GroundBounds(lo, hi)) return Vector3::zero();
  return hi * ConfigConstants::RatioGroundPoint;
}

// ---------------------------------------------------------------------------------------------------
// Camera

engine::Camera* SlingCamera::Cam() const { return cam.Get(); }

void SlingCamera::Shake(float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  engine::Camera* c = cam.Get();
  if (!c) return;
  engine::Transform* t = c->transform();
  // A shake starts from where the camera stands; one still running would leave its offset behind.
  engine::Tweens::Kill(t, true);
  engine::Tweens::ShakePosition(t, duration, strength, vibrato, randomness, snapping, fadeOut);
}

// The depth test is needed because a point behind the camera can also project to x and y between 0
// and 1.
bool SlingCamera::InfiniteCameraCanSeePoint(Vector3 point) {
  SlingCamera* sling = Instance();
  engine::Camera* c = sling ? sling->Cam() : nullptr;
  if (!c) return false;
  const Vector3 v = c->WorldToViewportPoint(point);
  return v.z > 0.0f && v.x >= 0.0f && v.x < 1.0f && v.y >= 0.0f && v.y < 1.0f;
}

void SlingCamera::ShakeIfVisible(Vector3 point, float duration, float strength, int vibrato) {
  if (!InfiniteCameraCanSeePoint(point)) return;
  if (SlingCamera* sling = Instance()) sling->Shake(duration, strength, vibrato);
}

// ---------------------------------------------------------------------------------------------------
// Place

float SlingCamera::NormalizedPosition() const {
  engine::ScrollRect* scroll = scrollRect.Get();
  return scroll ? scroll->horizontalNormalizedPosition() : 0.0f;
}

void SlingCamera::SetNormalizedPosition(float value) {
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(value);
}

// A press during a running arrow glide is dropped, also one for the other direction, so two glides
// never pull against each other.
void SlingCamera::MoveToLeft() {
  if (!isMoving) StartCoroutine(ArrowGlide(0.0f));
}

void SlingCamera::MoveToRight() {
  if (!isMoving) StartCoroutine(ArrowGlide(1.0f));
}

// Takes the same time whatever the distance, measured from the starting place. From 0.4 to 1, half
// a second in, the OutCirc curve gives about 0.87 and a position of about 0.92. Clamping the time
// makes the last write land exactly on the target.
engine::Routine SlingCamera::ArrowGlide(float target) {
  isMoving = true;
  const float start = NormalizedPosition();
  float elapsed = 0.0f;
  while (elapsed < kArrowGlideSeconds) {
    elapsed += static_cast<float>(engine::Time::deltaTime());
    const float k = engine::Easing::Evaluate(engine::Ease::OutCirc, engine::Mathf::Clamp01(elapsed / kArrowGlideSeconds));
    SetNormalizedPosition(start + (target - start) * k);
    co_await engine::NextFrame{};
  }
  isMoving = false;
}

// Zone glides neither check nor set isMoving, so IsMoving reports arrow glides only.
void SlingCamera::MoveCameraToZone(float normalized, std::function<void()> callback) {
  StartCoroutine(ZoneGlide(normalized, std::move(callback)));
}

// Converts a world position to a fraction of the way from one castle to the other: 10 units from
// the first, with the castles 40 apart, gives 0.25. If either castle is missing or both stand on
// the same spot, the configured default distances are used, which also avoids a division by zero.
void SlingCamera::MoveCameraToZone(Vector3 position, std::function<void()> callback) {
  Castle* own = nullptr;
  Castle* other = nullptr;
  if (UnitManager* units = UnitManager::Instance()) {
    own = units->FindAnyCastle(1, FindTeamFilt::Ally);
    other = units->FindAnyCastle(2, FindTeamFilt::Ally);
  }
  float target;
  const float span = own && other ? Vector3::Distance(own->Position(), other->Position()) : 0.0f;
  if (span > 0.0f) {
    target = Vector3::Distance(position, own->Position()) / span;
  } else {
    const float x = position.x;
    target = x >= 0.0f ? (x + ConfigConstants::DefaultDistanceCastle) / ConfigConstants::DefaultDistanceBattle
                       : std::fabs(x) / ConfigConstants::DefaultDistanceBattle;
    target = engine::Mathf::Clamp01(target);
  }
  MoveCameraToZone(target, std::move(callback));
}

// Static, and looks the camera controller up again each frame, so it holds no pointer across a
// wait. If the controller disappears, the glide ends without calling the callback.
engine::Routine SlingCamera::ZoneGlide(float target, std::function<void()> callback) {
  while (true) {
    SlingCamera* sling = Instance();
    if (!sling) co_return;
    const float at = sling->NormalizedPosition();
    // Each step covers a share of what is left, so the target is approached but not hit exactly;
    // this tolerance ends the glide. When already close enough, the callback runs on the first
    // pass without any movement.
    if (std::fabs(at - target) <= kZoneArrive) {
      if (callback) callback();
      co_return;
    }
    // At 0.02 seconds a frame the share is 0.1: from 0 towards 1 the first step goes to 0.1, the
    // second to 0.19.
    sling->SetNormalizedPosition(
        engine::Mathf::Lerp(at, target, static_cast<float>(engine::Time::deltaTime()) * kZoneRate));
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------------------------------------------
// Focus

Troop* SlingCamera::FocusingTroop() const { return focusingTroop_.Get(); }

void SlingCamera::SetFocusingTroop(Troop* troop) {
  if (troop == focusingTroop_.Get()) return;
  focusingTroop_ = troop;
  // Update returns early without a troop, so dropping the focus has to hide the controls here.
  RefreshControlButtons();
}

// Gives null for an index past the list as well as for an unset button, so callers need just one
// check.
engine::Button* SlingCamera::SpellButton(size_t i) const {
  return i < buttonCastSpell.size() ? buttonCastSpell[i].Get() : nullptr;
}

void SlingCamera::ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

// Runs on every focus change and on each frame with a focus, which keeps the cooldown display
// moving.
void SlingCamera::RefreshControlButtons() {
  Troop* troop = focusingTroop_.Get();
  const bool focused = troop != nullptr;
  if (JoystickArea* stick = joyStickArea.Get()) stick->gameObject()->SetActive(focused);
  ShowButton(buttonAttack, focused);
  ShowButton(buttonDropSelection, focused);
  if (engine::GameObject* misc = miscLayer.Get()) misc->SetActive(focused);
  std::vector<Ability*> abilities;
  if (troop) abilities = troop->Abilities();
  for (size_t i = 0; i < buttonCastSpell.size(); ++i) {
    engine::Button* button = SpellButton(i);
    if (!button) continue;
    Ability* ability = i < abilities.size() ? abilities[i] : nullptr;
    // A passive ability hides its button but keeps its slot, so button and ability indices stay
    // equal. Active, passive, active shows buttons 0 and 2.
    const bool shown = ability && !ability->passive;
    button->gameObject()->SetActive(shown);
    if (!shown) continue;
    engine::Transform* bt = button->transform();
    // Child order matters: the first child is the icon, the second the cooldown fill.
    if (bt->childCount() > 0) {
      if (auto* icon = bt->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
        // Compared first so that the sprite is not set again on each refresh.
        if (icon->spritePath() != ability->iconHUD) icon->SetSprite(ability->iconHUD);
      }
    }
    if (bt->childCount() > 1) {
      if (auto* fill = bt->GetChild(1)->gameObject()->GetComponent<engine::Image>()) {
        // A template file cannot name an image's type (its "type" key names the component).
        if (fill->type() != engine::Image::Type::Filled) fill->SetType(engine::Image::Type::Filled);
        // With a cooldown of 8 and 2 left the fill is 0.75. An ability without a cooldown shows as
        // full and skips the division.
        const float ready = ability->cooldown > 0.0f ? 1.0f - ability->CooldownCounterdown() / ability->cooldown : 1.0f;
        fill->SetFillAmount(ready);
      }
    }
  }
}

void SlingCamera::HandleAttack() {
  Troop* troop = focusingTroop_.Get();
  if (!troop) return;
  troop->SetIsSelectedByController(true);
  troop->Attack();
}

void SlingCamera::HandleCastSpell(int skillIndex) {
  Troop* troop = focusingTroop_.Get();
  if (!troop) return;
  troop->SetIsSelectedByController(true);
  troop->CastSpell(skillIndex);
}

// The first touch takes precedence; the mouse position counts only when no finger is down.
engine::GameObject* SlingCamera::OnTopUIPanel() const {
  const Vector2 pointer =
      engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  std::vector<engine::GameObject*> hits = engine::EventSystem::RaycastAll(pointer);
  return hits.empty() ? nullptr : hits.front();
}

// ---------------------------------------------------------------------------------------------------
// Per frame

void SlingCamera::Update() {
  Troop* troop = focusingTroop_.Get();
  if (!troop) return;
  const Vector2 stick = joyStickArea ? joyStickArea->Value() : Vector2::zero();
  const float speed = troop->MovementSpeed();
  // The vector already includes the speed: a stick at (0.5, 0) with speed 4 gives (2, 0, 0), and
  // stick y becomes world z. It is sent with the stick at rest too, so letting go stops the troop.
  troop->SetMoveDirection({stick.x * speed, 0.0f, stick.y * speed});
  // A resting stick does not claim the troop; only real movement marks it as selected by the
  // controller.
  if (!troop->IsSelectedByController() && stick.sqrMagnitude() > engine::Mathf::Epsilon)
    troop->SetIsSelectedByController(true);
  RefreshControlButtons();
  // Comes last because a held key may drop the selection, and the code above works with the troop
  // fetched at the start.
  if (isOnPC) PressHeldKey();
}

void SlingCamera::PressHeldKey() {
  using engine::KeyCode;
  const std::pair<KeyCode, engine::Button*> keys[] = {
      {KeyCode::Q, buttonAttack.Get()}, {KeyCode::R, SpellButton(0)}, {KeyCode::E, SpellButton(1)},
      {KeyCode::T, SpellButton(2)},
      {KeyCode::Escape, buttonDropSelection.Get()}};
  // Only the first held key in table order acts, so Q wins over the others. A held key whose
  // button is missing still ends the search. The click repeats each frame for as long as the key
  // is down.
  for (const auto& [key, button] : keys) {
    if (!engine::Input::GetKey(key)) continue;
    if (button) button->onClick.Invoke();
    return;
  }
}

void SlingCamera::LateUpdate() {
  Vector3 lo, hi;
  engine::Camera* c = cam.Get();
  if (!c || !GroundBounds(lo, hi)) return;
  // The camera x for position 0; adding range gives the x for position 1. With ground from -50 to
  // 50, scrWOffset 10 and offsets 8.5 and 6.5, left is -31.5, the right end 33.5 and range 65.
  const float left = lo.x + scrWOffset + leftSideBlockOffset;
  const float range = (hi.x - scrWOffset - rightSidelBlockOffset) - left;
  Troop* troop = focusingTroop_.Get();
  const bool focused = troop != nullptr;
  const float dt = static_cast<float>(engine::Time::deltaTime());

  OverlayPanel* overlay = overlayPanel.Get();
  // The overlay takes drags only while a troop is focused.
  if (overlay && overlay->enabled() != focused) overlay->SetEnabled(focused);
  if (overlay && overlay->enabled()) {
    if (troop) {
      // Inverse of the camera formula below: with left -31.5 and range 65, a troop at x 1 gives
      // 0.5. A troop in the side margins gives a goal outside 0 to 1, hence the clamp on the next
      // line.
      const float goal = range != 0.0f ? (troop->Position().x - left) / range : 0.0f;
      SetNormalizedPosition(engine::Mathf::Clamp01(engine::Mathf::Lerp(NormalizedPosition(), goal, dt * kFollowRate)));
    }
  }
  const float peek = overlay ? overlay->DeltaValue().x : 0.0f;
  // The sign is flipped so that dragging right moves the view left. With the limit at 30, a drag
  // of 50 aims for -30, and once the drag ends the value eases back to 0.
  overlayDeltaX =
      engine::Mathf::Lerp(overlayDeltaX, -engine::Mathf::Clamp(peek, -clampWidthValue, clampWidthValue), dt * kPeekRate);

  engine::Transform* t = c->transform();
  Vector3 p = t->position();
  // The peek is added here and not to the scroll position, so it fades without changing the
  // camera's real place. Only x is replaced; height and depth stay as they are.
  p.x = left + range * NormalizedPosition() + overlayDeltaX;
  t->SetPosition(p);

  const float at = NormalizedPosition();
  // Each arrow disappears within a tenth of its own end, and both do while a troop is steered,
  // since following would pull the camera back.
  ShowButton(buttonScrollLeft, at > 0.1f && !focused);
  ShowButton(buttonScrollRight, at < 0.9f && !focused);
}
