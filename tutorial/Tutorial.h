#pragma once
// The first-play guide: one overlay object kept through every scene change that walks the steps of
// "TutorialStepsData" from the save's checkpoint, waits for each step's game condition, points at its
// target with a frame, an arrow and a speech body, and counts the player's actions until the step is done.
// While a step is on screen (its overlay active) popups and the back key hold back.
#include <string>
#include <string_view>
#include <vector>

#include "core/UnloadableSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialStep.h"

class TutorialAsset;
class Troop;

class Tutorial : public UnloadableSingleton<Tutorial> {
 public:
  static constexpr float kFrameBaseSize = 333.0f;
  static constexpr float kArrowDistance = 170.0f;
  static constexpr float kSwipePixels = 150.0f;
  static constexpr float kJoystickDistance = 1.0f;
  // Target keywords: anything else names a scene object.
  static constexpr std::string_view kAnywhere = "ANYWHERE";
  static constexpr std::string_view kSwipe = "SWIPE_SCREEN_SIDEWAYS";
  static constexpr std::string_view kJoystick = "MOVE_GAMEPAD_JOYSTICK";
  static constexpr std::string_view kPlayerBowman = "PLAYER_BOWMAN";
  static constexpr std::string_view kPlayerHunter = "PLAYER_HUNTER";
  static constexpr std::string_view kPlayerHoplite = "PLAYER_HOPLITE";
  static constexpr std::string_view kClearSelected = "CLEAR_SELECTED_TROOP";

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  bool IsDoing() const;
  // Stops every routine of the guide and starts the step routine again when the object is active.
  void ReloadTutorial();
  // After a cloud restore: stops everything, hides the guide and starts it again 1 s later.
  void Restart();
  void DelayedStart();

  engine::Routine IEStart();
  engine::Routine BgFollowTarget(TutorialStep step);
  engine::Routine MoveCameraToZone(float normalized);
  // Whether `go` is among the UI objects under the pointer.
  static bool IsMouseOver(const engine::GameObject* go);

  // The step on screen or awaited: −1 before the routine took one.
  int CurrentStepIndex() const { return stepIndex_; }
  const TutorialAsset* TutData() const { return tutData; }
  // Another step list than the shipped one (kept by the caller); the next start of the routine uses it.
  void SetTutData(const TutorialAsset* asset) { tutData = asset; }

  // Scene references.
  engine::Handle<engine::Text> textBody;
  engine::Handle<engine::GameObject> bodyPart;  // children 0 and 1: the left and right looks
  engine::Handle<engine::GameObject> arrow;     // its first child is the arrow's picture
  engine::Handle<engine::GameObject> background;  // the highlight frame; its button child is the tap area
  engine::Handle<engine::GameObject> overlay;     // full screen, catches every touch while a step shows
  float arrowAngleOffset = 0.0f;                  // degrees, added to the arrow's rotation only
  engine::Handle<engine::GameObject> cinematic;
  engine::Handle<engine::GameObject> leftHandThumb;
  engine::Handle<engine::GameObject> panelFixBug;
  engine::Handle<Troop> tempFocusingTroop;

 private:
  static constexpr const char* kDelayedStartTag = "DelayedStart";

  void StopEverything();
  void HideParts();
  engine::Routine WaitAwakeCondition(const std::string& name);
  engine::Routine WaitPriorityObject(const std::string& path);
  void PlayBodyAppear(bool left);
  void PlayArrow(TutorialArrowStyle style);
  void ShowFrame();
  bool FrameAnimating() const;
  void SetOverlayCatchesTouches(bool catches);
  // Runs the action of a release over the tap area; returns the count it adds.
  int OnTapAreaReleased(const TutorialStep& step, engine::GameObject* target, engine::Vector2 pressAt,
                        engine::Vector2 releaseAt);

  const TutorialAsset* tutData = nullptr;
  engine::Handle<engine::Button> bgButton;
  int stepIndex_ = -1;
  double frameAnimUntil_ = 0.0;  // unscaled time the frame's appear animation ends
};
