/*
 * Turns pointer events into scale routines that run on the button's own object. Press and release
 * choose Shrink or Grow by animation type while activeEffect is set, and then call the matching
 * action whether or not an effect played.
 */
#include "core/screens/UIEffectButton.h"

#include "core/screens/UICoroutineManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(UIEffectButton, "UIEffectButton");

// Written by hand so that both actions start empty in the copy; a new setting has to be added to
// this list as well.
UIEffectButton::UIEffectButton(const UIEffectButton& o)
    : Behaviour(o),
      buttonAnimationType(o.buttonAnimationType),
      scalePointerDown(o.scalePointerDown),
      scalePointerUp(o.scalePointerUp),
      timeScalsePointerDown(o.timeScalsePointerDown),
      activeEffect(o.activeEffect) {}

void UIEffectButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("buttonAnimationType", buttonAnimationType);
  v("scalePointerDown", scalePointerDown);
  v("scalePointerUp", scalePointerUp);
  v("timeScalsePointerDown", timeScalsePointerDown);
  v("activeEffect", activeEffect);
}

void UIEffectButton::OnPointerDown(engine::PointerEventData&) {
  if (activeEffect &&
      (buttonAnimationType == ButtonAnimationType::SCALE || buttonAnimationType == ButtonAnimationType::BACK))
    Shrink();
  if (actonPointerDown) actonPointerDown();
}

void UIEffectButton::OnPointerUp(engine::PointerEventData&) {
  if (activeEffect) {
    if (buttonAnimationType == ButtonAnimationType::BACK) Shrink();
    if (buttonAnimationType == ButtonAnimationType::SCALE) Grow();
  }
  if (actonPointerUp) actonPointerUp();
}

void UIEffectButton::Shrink() {
  // Starts from scale 1 whatever the current scale is, so a BACK release jumps to 1 before
  // shrinking again.
  StartCoroutine(UICoroutineManager::Instance().IEScale(gameObject(), timeScalsePointerDown, 1.0f, scalePointerDown,
                                                        EaseType::OutQuad, nullptr));
}

void UIEffectButton::Grow() {
  // The settle step runs after the growth has ended, when the button may be gone or disabled, so
  // it holds a handle and checks both. With the defaults the scale goes 0.95 to 1.05, then back to
  // 1.
  engine::Handle<UIEffectButton> self = this;
  auto settle = [self] {
    UIEffectButton* b = self.Get();
    if (!b || !b->isActiveAndEnabled()) return;
    b->StartCoroutine(UICoroutineManager::Instance().IEScale(b->gameObject(), kSettleDuration, b->scalePointerUp, 1.0f,
                                                             EaseType::OutQuad, nullptr));
  };
  StartCoroutine(UICoroutineManager::Instance().IEScale(gameObject(), kGrowDuration, scalePointerDown, scalePointerUp,
                                                        EaseType::OutQuad, settle));
}
