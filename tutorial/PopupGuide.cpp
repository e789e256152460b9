/*
 * Turns the pages of a help book. Buttons and swipes only change CurrentPageIndex and play a
 * sound; Update then eases the container and the knots toward that index frame by frame, so a turn
 * made during a slide simply redirects it.
 */
#include "tutorial/PopupGuide.h"

#include <algorithm>
#include <string>

#include "core/GameAudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(PopupGuide, "PopupGuide");

void PopupGuide::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("contentContainer", contentContainer);
  v("knots", knots);
  v("buttonNext", buttonNext);
  v("buttonBack", buttonBack);
  v("CurrentPageIndex", CurrentPageIndex);
}

void PopupGuide::OnCreated() {
  SimplePopUpBase::OnCreated();
  if (engine::Button* b = buttonNext.Get()) b->onClick.AddListener([this] { Next(); });
  if (engine::Button* b = buttonBack.Get()) b->onClick.AddListener([this] { Back(); });
}

void PopupGuide::PlayPageSound() {
  static const std::vector<std::string> kPages = {"Page 01", "Page 02", "Page 03"};
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayRandomSFX(kPages);
}

void PopupGuide::Next() {
  const int count = PageCount();
  // With three pages, index 2 wraps to 0; an empty book stays at 0.
  CurrentPageIndex = count > 0 && CurrentPageIndex + 1 < count ? CurrentPageIndex + 1 : 0;
  PlayPageSound();
}

void PopupGuide::Back() {
  const int count = PageCount();
  // With three pages, index 0 wraps to 2; the max keeps an empty book at 0 instead of -1.
  CurrentPageIndex = CurrentPageIndex - 1 >= 0 ? CurrentPageIndex - 1 : std::max(count - 1, 0);
  PlayPageSound();
}

void PopupGuide::OnPointerDown(engine::PointerEventData& e) { pointerDownPos = {e.position.x, e.position.y, 0.0f}; }

void PopupGuide::OnPointerUp(engine::PointerEventData& e) {
  const float d = e.position.x - pointerDownPos.x;
  // Dragging left brings the next page. A drag of exactly kSwipePixels turns nothing.
  if (d < -kSwipePixels) Next();
  else if (d > kSwipePixels) Back();
}

void PopupGuide::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  if (engine::RectTransform* c = contentContainer.Get()) {
    const engine::Vector2 now = c->anchoredPosition();
    // Page 2 puts the container at x = -2676.
    const engine::Vector2 target{-kPageWidth * static_cast<float>(CurrentPageIndex), 0.0f};
    // Covers a share of the remaining way: 0.02 s covers 20%. The clamp makes a frame longer than
    // 0.1 s land on the target instead of overshooting.
    c->SetAnchoredPosition(now + (target - now) * std::clamp(dt * 10.0f, 0.0f, 1.0f));
  }
  for (int i = 0; i < PageCount(); ++i) {
    engine::Image* knot = knots[static_cast<size_t>(i)].Get();
    if (!knot) continue;
    // The current page's knot is opaque, the others fade to a quarter.
    const engine::Color want(1, 1, 1, i == CurrentPageIndex ? 1.0f : 0.25f);
    const engine::Color have = knot->color();
    const float k = std::clamp(dt * 10.0f, 0.0f, 1.0f);
    knot->SetColor(engine::Color(have.r + (want.r - have.r) * k, have.g + (want.g - have.g) * k,
                                 have.b + (want.b - have.b) * k, have.a + (want.a - have.a) * k));
  }
}
