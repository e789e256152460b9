#pragma once
// The help book opened from the home screen's guide button: its pages lie side by side in one container
// that slides to the current page, a row of knots marks the page, and a swipe or the arrows turn it.
#include <vector>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class PopupGuide : public SimplePopUpBase<PopupGuide>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr float kPageWidth = 1338.0f;
  static constexpr float kSwipePixels = 100.0f;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void Next();
  void Back();
  int PageCount() const { return static_cast<int>(knots.size()); }

  engine::Handle<engine::RectTransform> contentContainer;
  std::vector<engine::Handle<engine::Image>> knots;  // one per page
  engine::Handle<engine::Button> buttonNext, buttonBack;
  int CurrentPageIndex = 0;
  engine::Vector3 pointerDownPos;

 private:
  void PlayPageSound();
};
