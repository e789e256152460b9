/*
 * Makes the player's warriors use their available spells at one press, then blocks further presses
 * while a tween runs the fill down. The flag canSkill drives both the icon and the fill through
 * Load, so Load must follow each change of it that should be visible. The tween's completion is
 * what makes the button ready again.
 */
#include "battle/ui/UIButtonSkillAll.h"

#include <algorithm>

#include "abilities/kinds/Ability.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopWarrior.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(UIButtonSkillAll, "UIButtonSkillAll");

void UIButtonSkillAll::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("btn", btn);
  v("icon", icon);
  v("fillAmount", fillAmount);
  v("spriteEnable", spriteEnable);
  v("spriteDisable", spriteDisable);
}

void UIButtonSkillAll::Awake() {
  // A template cannot name an image's type (the key is the component's own).
  if (engine::Image* f = fillAmount.Get()) f->SetType(engine::Image::Type::Filled);
}

void UIButtonSkillAll::OnEnable() {
  // Enabling the button makes it ready at once, even if it was disabled during a cooldown.
  canSkill = true;
  if (engine::Button* b = btn.Get())
    clickListener_ = b->onClick.AddListener([self = engine::Handle<UIButtonSkillAll>(this)] {
      if (UIButtonSkillAll* s = self.Get()) s->OnClick();
    });
  Load();
}

void UIButtonSkillAll::OnDisable() {
  canSkill = false;
  if (engine::Button* b = btn.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void UIButtonSkillAll::Load() {
  if (engine::Image* i = icon.Get()) i->SetSprite(canSkill ? spriteEnable : spriteDisable);
  if (engine::Image* f = fillAmount.Get()) f->SetFillAmount(canSkill ? 0.0f : 1.0f);
}

void UIButtonSkillAll::OnClick() {
  if (!canSkill) return;
  // Cleared before any spell is used, so a second press arriving meanwhile is ignored.
  canSkill = false;
  Load();
  float duration = CooldownDefault;
  if (UnitManager* units = UnitManager::Instance()) {
    for (Troop* troop : units->FindTroopsAll(BattlefieldController::PLAYER_TEAM)) {
      if (!dynamic_cast<TroopWarrior*>(troop)) continue;
      // The shortest cooldown wins and CooldownDefault is the upper limit: with a default of 20,
      // spells of 12 and 8 give a wait of 8, and a spell of 30 alone gives 20.
      if (Ability* cast = troop->CastSpellAvailable()) duration = std::min(duration, cast->cooldown);
    }
  }
  engine::Image* fill = fillAmount.Get();
  const engine::Handle<UIButtonSkillAll> self(this);
  auto done = [self] {
    // The tween can outlive the button or finish while it is disabled, and in both cases nothing
    // is changed.
    if (UIButtonSkillAll* s = self.Get(); s && s->isActiveAndEnabled()) {
      s->canSkill = true;
      s->Load();
    }
  };
  // A countdown can still be running after a disable and enable; left alone, it could finish first
  // and end the new cooldown early.
  if (engine::Tween* running = fillTween_.Get()) running->Kill();
  if (!fill) {
    // No fill to run down: the wait still has to pass.
    fillTween_ = &engine::Tweens::Value(1.0f, 0.0f, duration, [](float) {}).SetTarget(this).OnComplete(done);
    return;
  }
  fill->SetFillAmount(1.0f);
  // Linear easing keeps the fill proportional to the time left: 2 seconds into a wait of 8 it
  // stands at 0.75.
  fillTween_ = &engine::Tweens::Fill(fill, 0.0f, duration).SetEase(engine::Ease::Linear).OnComplete(done);
}
