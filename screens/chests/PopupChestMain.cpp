/*
 * Plays the chest popup's entrance: the buttons slide up to their places while the background
 * fades in. OnCreated records the resting positions and opacity, which each activation animates
 * back to.
 */
#include "screens/chests/PopupChestMain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(PopupChestMain, "PopupChestMain");

namespace {
engine::RectTransform* RectOf(engine::Button* b) {
  return b ? dynamic_cast<engine::RectTransform*>(b->transform()) : nullptr;
}
}  // namespace

void PopupChestMain::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("chestButtons", chestButtons);
  v("backgroundImg", backgroundImg);
}

void PopupChestMain::OnCreated() {
  SimplePopUpBase::OnCreated();
  chestBtnAnchors.clear();
  // A missing button still gets an entry, which keeps both lists aligned by index.
  for (auto& h : chestButtons) {
    engine::RectTransform* rect = RectOf(h.Get());
    chestBtnAnchors.push_back(rect ? rect->anchoredPosition() : engine::Vector2{});
  }
  if (engine::Image* bg = backgroundImg.Get()) backgroundImgAlpha = bg->color().a;
}

void PopupChestMain::OnActivated() {
  SimplePopUpBase::OnActivated();
  for (size_t i = 0; i < chestButtons.size() && i < chestBtnAnchors.size(); ++i) {
    engine::RectTransform* rect = RectOf(chestButtons[i].Get());
    if (!rect) continue;
    // A slide still running from an earlier activation would fight the new one.
    engine::Tweens::Kill(rect);
    const engine::Vector2 anchor = chestBtnAnchors[i];
    rect->SetAnchoredPosition({anchor.x, anchor.y - kSlideDistance});
    // All slides start together but last longer by index: button 2 takes two stagger steps more
    // than button 0.
    engine::Tweens::AnchorPos(rect, anchor, kSlideSeconds + kSlideStagger * static_cast<double>(i))
        .SetEase(engine::Ease::OutBack);
  }
  if (engine::Image* bg = backgroundImg.Get()) {
    engine::Tweens::Kill(bg);
    engine::Color c = bg->color();
    c.a = 0.0f;
    bg->SetColor(c);
    engine::Tweens::Fade(bg, backgroundImgAlpha, kFadeSeconds);
  }
}
