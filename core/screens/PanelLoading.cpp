/*
 * Runs the loading screen's percent line and its countdown. Arm() sets up both, Update() counts
 * down in game time and asks for the close, and the status text goes to textProgress if that is
 * set.
 */
#include "core/screens/PanelLoading.h"

#include <cmath>

#include "core/GameLocalize.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(PanelLoading, "PanelLoading");

void PanelLoading::Fields(engine::FieldVisitor& v) {
  Panel::Fields(v);
  v("textProgress", textProgress);
  v("progressValue", progressValue);
  v("hideCountdown", hideCountdown);
  v("autoHide", autoHide);
}

void PanelLoading::Arm(float hideAfter) {
  SetProgressValue(0.0f);
  hideCountdown = hideAfter;
  autoHide = hideAfter > 0.0f;
}

void PanelLoading::Open(float hideAfter) {
  Arm(hideAfter);
  Panel::Open();
}

void PanelLoading::Update() {
  if (!autoHide) return;
  // With 1.0 armed and frames of 0.4 seconds, the value goes to 0.6, 0.2 and -0.2, and the fourth
  // update closes the panel.
  if (hideCountdown > 0.0f) {
    hideCountdown -= static_cast<float>(engine::Time::deltaTime());
  } else {
    Close();  // asked again each frame until the panel is inactive
  }
}

void PanelLoading::SetProgressValue(float value) {
  progressValue = value;
  if (value > 0.0f) {
    // Rounded to the nearest whole number: 0.256 becomes 25.6 and shows as 26%.
    const long percent = std::lround(value * 100.0f);
    SetStatusText(GameLocalize::StringFormat("{0} {1}%", GameLocalize::GetText("LOADING"), percent));
  } else {
    SetStatusText("");
  }
}

std::string PanelLoading::StatusText() const {
  const engine::Text* t = textProgress.Get();
  return t ? t->text() : std::string();
}

void PanelLoading::SetStatusText(std::string text) {
  if (engine::Text* t = textProgress.Get()) t->SetText(std::move(text));
}
