/*
 * Computes a cool-down fill from a start time and a duration instead of adding up frames.
 * UpdateCooldown and SetFillAmount store the end points, FillAmount interpolates between them on
 * demand, and Apply paints the result and ends a finished animation. IsReady is thus right even
 * when no Update has run for a while.
 */
#include "battle/ui/MagicBookItemUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(MagicBookItemUI, "MagicBookItemUI");

void MagicBookItemUI::Fields(engine::FieldVisitor& v) {
  v("image", image);
  v("cooldownImg", cooldownImg);
  v("btn", btn);
}

void MagicBookItemUI::Start() {
  if (wired_) return;
  if (engine::Button* b = btn.Get()) {
    listenerId_ = b->onClick.AddListener([self = engine::Handle<MagicBookItemUI>(this)] {
      if (MagicBookItemUI* s = self.Get()) s->Press();
    });
    wired_ = true;
  }
  // A template cannot name an image's type (the key is the component's own).
  if (engine::Image* fill = cooldownImg.Get()) fill->SetType(engine::Image::Type::Filled);
  Apply();
}

void MagicBookItemUI::OnDestroy() {
  if (engine::Button* b = btn.Get(); b && wired_) b->onClick.RemoveListener(listenerId_);
  wired_ = false;
}

void MagicBookItemUI::Press() {
  if (onClick) onClick(this);
}

void MagicBookItemUI::SetData(const std::string& sprite, ::MagicBookType type,
                              std::function<void(MagicBookItemUI*)> callback) {
  if (engine::Image* i = image.Get()) i->SetSprite(sprite);
  // The cool-down keeps its own plain shade: a tinted copy of the picture is too faint to read.
  magicBookType = type;
  onClick = std::move(callback);
}

void MagicBookItemUI::UpdateCooldown(float cooldown, float fillAmount) {
  // Read before animating_ is cleared, since FillAmount depends on that flag; a new animation then
  // continues from the point the old one had reached.
  fill_ = FillAmount();
  animating_ = false;
  // Zero, negative and NaN durations all set the fill at once, so FillAmount has a positive
  // divisor whenever it animates.
  if (!(cooldown > 0.0f)) {
    fill_ = fillAmount;
    Apply();
    return;
  }
  from_ = fill_;
  to_ = fillAmount;
  duration_ = cooldown;
  startTime_ = engine::Time::time();
  animating_ = true;
}

void MagicBookItemUI::SetFillAmount(float fillAmount, bool showAnimation) {
  fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  fill_ = FillAmount();
  animating_ = false;
  if (showAnimation) {
    // Going from 1 to 0.4 takes 0.6 × 0.5 = 0.3 s. With no change the duration is 0 and the fill
    // is set directly.
    UpdateCooldown(std::fabs(fillAmount - fill_) * TIME_COOLDOWN_FILLAMOUNT, fillAmount);
  } else {
    fill_ = fillAmount;
    Apply();
  }
}

float MagicBookItemUI::FillAmount() const {
  if (!animating_) return fill_;
  const double k = std::min(1.0, (engine::Time::time() - startTime_) / duration_);
  return k >= 1.0 ? to_ : from_ + (to_ - from_) * static_cast<float>(k);
}

// Repaints at once, because the fill may have moved on while the widget was hidden.
void MagicBookItemUI::OnEnable() { Apply(); }

void MagicBookItemUI::Update() {
  if (animating_) Apply();
}

void MagicBookItemUI::Apply() {
  // Must come before the flag is cleared: on the last pass this stores to_, whereas afterwards
  // FillAmount would return the previous, unfinished fill.
  fill_ = FillAmount();
  if (animating_ && engine::Time::time() - startTime_ >= duration_) animating_ = false;
  if (engine::Image* i = cooldownImg.Get()) i->SetFillAmount(fill_);
}
