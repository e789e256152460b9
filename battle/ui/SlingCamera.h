#pragma once
// The battle camera controller: slides the camera sideways between the battlefield's ends. Its place is
// the horizontal normalised position of a scroll view over the battle view, so a drag, its inertia and
// the elastic ends come from the scroll view. While the player steers a troop the camera follows it,
// a drag on the overlay peeks sideways and the troop's control buttons show. Two arrow buttons glide to
// either end.
#include <functional>
#include <vector>

#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Camera;
class Collider;
class GameObject;
class ScrollRect;
}  // namespace engine
class Troop;
class JoystickArea;

// The drag surface over the battle view: holds the finger's total movement since the drag began, zero
// otherwise.
class OverlayPanel : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  engine::Vector2 DeltaValue() const { return deltaValue_; }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  engine::Vector2 deltaValue_;
};

class SlingCamera : public UnloadableSingleton<SlingCamera> {
 public:
  // Peek, follow and glide rates (per second) and the arrow glide's length.
  static constexpr float kFollowRate = 10.0f;
  static constexpr float kPeekRate = 7.5f;
  static constexpr float kZoneRate = 5.0f;
  static constexpr float kArrowGlideSeconds = 1.0f;
  static constexpr float kZoneArrive = 0.01f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  // --- the battlefield's ground ends (ground bounds' corners × ConfigConstants::RatioGroundPoint) ---
  engine::Vector3 StarPoint() const;
  engine::Vector3 StartPoint() const { return StarPoint(); }
  engine::Vector3 EndPoint() const;

  // --- camera ---
  engine::Camera* Cam() const;
  // A position shake of the camera's transform; it returns to where it started.
  void Shake(float duration, float strength, int vibrato, float randomness = 45.0f, bool snapping = false,
             bool fadeOut = true);
  // Whether `point` is inside the battle camera's viewport (depth above 0, x and y in [0, 1)); false
  // without a camera.
  static bool InfiniteCameraCanSeePoint(engine::Vector3 point);
  // The same test on the scene's battle camera, shaking it when the point is visible.
  static void ShakeIfVisible(engine::Vector3 point, float duration, float strength, int vibrato);

  // --- place ---
  float NormalizedPosition() const;
  void SetNormalizedPosition(float value);
  void MoveCameraToZone(float normalized, std::function<void()> callback = {});
  void MoveCameraToZone(engine::Vector3 position, std::function<void()> callback = {});
  void MoveToLeft();
  void MoveToRight();
  bool IsMoving() const { return isMoving; }

  // --- focus ---
  Troop* FocusingTroop() const;
  void SetFocusingTroop(Troop* troop);
  void RefreshControlButtons();
  void HandleAttack();
  void HandleCastSpell0() { HandleCastSpell(0); }
  void HandleCastSpell1() { HandleCastSpell(1); }
  void HandleCastSpell2() { HandleCastSpell(2); }
  void HandleCastSpell(int skillIndex);
  // The first UI object under the pointer, or null.
  engine::GameObject* OnTopUIPanel() const;

  bool IsOnPC() const { return isOnPC; }
  void SetIsOnPC(bool v) { isOnPC = v; }
  float OverlayDeltaX() const { return overlayDeltaX; }
  float ScrWOffset() const { return scrWOffset; }

  // Scene values.
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Collider> groundCollider;
  engine::Handle<OverlayPanel> overlayPanel;
  std::vector<engine::Handle<engine::Button>> buttonCastSpell;  // spells 0..2
  engine::Handle<engine::Button> buttonAttack;
  engine::Handle<engine::Button> buttonDropSelection;
  engine::Handle<JoystickArea> joyStickArea;
  float leftSideBlockOffset = 8.5f;
  float rightSidelBlockOffset = 6.5f;
  engine::Handle<engine::GameObject> miscLayer;
  float clampWidthValue = 30.0f;
  engine::Handle<engine::Button> buttonScrollLeft;
  engine::Handle<engine::Button> buttonScrollRight;
  // The battle camera; when unset, the first camera on this object or below it.
  engine::Handle<engine::Camera> cam;

 private:
  engine::Routine ArrowGlide(float target);
  static engine::Routine ZoneGlide(float target, std::function<void()> callback);
  void PressHeldKey();
  bool GroundBounds(engine::Vector3& min, engine::Vector3& max) const;
  engine::Button* SpellButton(size_t i) const;
  void ShowButton(const engine::Handle<engine::Button>& button, bool shown);

  float scrWOffset = 0.0f;
  float overlayDeltaX = 0.0f;
  engine::Handle<Troop> focusingTroop_;
  bool isMoving = false;
  bool isOnPC = false;
};
