#pragma once
// The full loading screen: a progress line and an optional automatic close after a number of seconds of
// game time (so the countdown stops while the game is paused).
#include <string>

#include "core/screens/Panel.h"
#include "engine/ui/Text.h"

class PanelLoading : public Panel {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  using Panel::Open;
  // Opens with an automatic close after `hideAfter` seconds; 0 or less keeps it until closed.
  void Open(float hideAfter);
  // Resets the progress and arms (or disarms) the automatic close.
  void Arm(float hideAfter);

  float ProgressValue() const { return progressValue; }
  // Stores the progress; above 0 the line reads "<LOADING> <percent>%", else it is emptied.
  void SetProgressValue(float value);
  std::string StatusText() const;
  void SetStatusText(std::string text);

  engine::Handle<engine::Text> textProgress;
  float progressValue = 0.0f;  // 0..1
  float hideCountdown = 0.0f;  // seconds left before the automatic close
  bool autoHide = false;
};
