#pragma once
// The intro a new player sees before the home screen: its "video" is the screen's frames (children of
// imageScreen), each shown for `frameSeconds`, behind a full-screen overlay button whose tap skips. It
// ends with a fade to black and back, then hides itself; once it ended in a run, later copies hide at once.
// The menu music and the guide wait while it is shown.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class Cinematic : public engine::Behaviour {
 public:
  Cinematic();
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The skip: starts the fade-out unless a fade has started.
  void OnClickOverlay();
  // The length of the video: its frames one after another, seconds.
  float VideoLength() const;
  float VideoTime() const { return videoTime_; }
  int CurrentFrame() const { return current_; }

  // The intro finished once in this run.
  static inline bool isShowedFirstTime = false;

  engine::Handle<engine::Button> buttonOverlay;  // its image is the fade overlay
  float fadeOutDuration = 2.0f;                  // also how long before the end the fade starts by itself
  float fadeInDuration = 1.0f;
  engine::AnimationCurve curveOverlayAlpha;      // time fraction → overlay opacity
  engine::Handle<engine::GameObject> imageScreen;  // the video; its children are the frames
  engine::Handle<engine::GameObject> loading;      // shown while the video is being prepared
  float frameSeconds = 2.0f;
  // Seconds of real time the video takes to be ready to play.
  float prepareSeconds = 0.0f;

  bool isFadingOut = false, isFadingIn = false;
  float lifeTime = 0.0f, lifeTimeElapsed = 0.0f;

 private:
  engine::Routine Prepare();
  engine::Routine HideLoading();
  void StartFadeOut();
  void SetOverlayAlpha(float alpha);
  void ShowFrame(int index);

  bool playing_ = false;
  float videoTime_ = 0.0f;
  float preparedFor_ = 0.0f;  // real seconds spent preparing
  int current_ = -1;
  bool wired_ = false;
};
