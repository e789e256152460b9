#pragma once
// Press feedback of a button: its own object shrinks on press and, on release, shrinks again (BACK) or
// overshoots and settles (SCALE). New presses start new scale routines without stopping running ones.
#include <functional>

#include "core/screens/ButtonAnimationType.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class UIEffectButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float kGrowDuration = 0.15f;    // seconds from the pressed scale to the overshoot
  static constexpr float kSettleDuration = 0.05f;  // seconds from the overshoot back to 1

  UIEffectButton() = default;
  // A copy takes the settings; the actions belong to whoever set them.
  UIEffectButton(const UIEffectButton& o);

  void Fields(engine::FieldVisitor& v) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  ButtonAnimationType buttonAnimationType = ButtonAnimationType::NONE;
  float scalePointerDown = 0.95f;
  float scalePointerUp = 1.05f;
  float timeScalsePointerDown = 0.2f;  // seconds
  bool activeEffect = true;
  std::function<void()> actonPointerUp;
  std::function<void()> actonPointerDown;

 private:
  void Shrink();
  void Grow();
};
