/*
 * Draws a level as a share of the bar's length and can animate the last step.
 */
#include "screens/character/TalentLevelProgress.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(TalentLevelProgress, "TalentLevelProgress");

void TalentLevelProgress::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("foreground", foreground);
  v("spriteByLevel", spriteByLevel);
  v("Limitation", limitation);
  v("Level", level);
}

void TalentLevelProgress::Awake() { SetLimitation(limitation); }

// Length 2 uses spriteByLevel[1]. A length outside the list is still stored but keeps the current
// sprite.
void TalentLevelProgress::SetLimitation(int value) {
  limitation = value;
  engine::Image* image = foreground.Get();
  if (image && value >= 1 && static_cast<size_t>(value) <= spriteByLevel.size())
    image->SetSprite(spriteByLevel[static_cast<size_t>(value - 1)]);
}

void TalentLevelProgress::SetLevelImmediate(int value, bool isUpgrade) {
  level = value;
  engine::Image* image = foreground.Get();
  if (!image) return;
  const float end = Fraction(value);
  // A fill still running would overwrite the new amount.
  engine::Tweens::Kill(image);
  if (!isUpgrade) {
    image->SetFillAmount(end);
    return;
  }
  // Level 3 of 5 starts at 0.4 and grows to 0.6.
  image->SetFillAmount(Fraction(value - 1));
  engine::Tweens::Fill(image, end, kUpgradeDuration).SetDelay(kUpgradeDelay);
}
