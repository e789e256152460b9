#pragma once
// A light panel: a screen part that lives in the scene from the start and is shown and hidden directly,
// without a catalogue, copy or manager. It has the screens' open and close animations, close button,
// pause and default-speed behaviour, and answers the back key itself (on its press, through the escape
// event) when it is the most recently opened escapable panel of the panel controller.
#include <any>
#include <functional>

#include "core/screens/PanelAnimationType.h"
#include "core/screens/ScreenAnimation.h"
#include "core/screens/ScreenPause.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

class Panel : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // SetData, then the open animation; when it ends the panel is active and Show() runs.
  void Open() { Open(std::any()); }
  void Open(const std::any& data);
  // The close animation; then the panel is deactivated, CbOnClose runs and Hide() runs.
  void Close() { Close(nullptr); }
  void Close(std::function<void()> callback);
  // Activation without animation or callbacks.
  void SetActive(bool value);
  // Stops the running open or close animation without finishing it.
  void StopAnimation();
  bool CanEscapeKeyClose() const;

  virtual void OnCreated();
  virtual void OnActivated();
  virtual void OnDeactivated();
  virtual void Show() {}
  virtual void Hide() {}
  virtual void SetData(const std::any& /*data*/) {}

  bool IsListeningToEscape() const { return listeningEscape_; }
  bool IsHoldingPause() const { return pause_.IsHolding(); }

  engine::Handle<engine::Button> buttonClose;  // optional; a click closes the panel
  engine::Handle<engine::Animator> animator;   // optional; gets "idle" whenever the panel becomes active
  PanelAnimationType animationType = PanelAnimationType::NONE;
  engine::Handle<engine::Transform> content;
  engine::Handle<engine::Image> overlay;
  bool setDefaultTimeScale = false;
  bool isPauseGame = false;
  float delayPause = 0.0f;  // seconds of game time before the pause; 0 never pauses
  bool canEscapeKeyClose = false;
  engine::UiEvent<> CbOnClose;    // run when a close completes
  engine::UiEvent<> CbOnDisable;  // run whenever the panel becomes inactive

 protected:
  void Awake() override { OnCreated(); }
  void OnEnable() override { OnActivated(); }
  void OnDisable() override { OnDeactivated(); }
  void OnDestroy() override;

 private:
  void OnEscape(engine::Component* sender, const std::any& param);
  ScreenPause::Settings PauseSettings() const { return {isPauseGame, delayPause, setDefaultTimeScale}; }

  ScreenAnimation animation_;
  ScreenPause pause_;
  bool listeningEscape_ = false;
};
