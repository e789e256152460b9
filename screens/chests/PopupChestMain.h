#pragma once
// The chest hub: holds the chest buttons and slides them up from below, one after another, each time it
// opens, while its background fades in.
#include <vector>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class PopupChestMain : public SimplePopUpBase<PopupChestMain> {
 public:
  static constexpr float kSlideDistance = 800.0f;
  static constexpr double kSlideSeconds = 0.4, kSlideStagger = 0.15, kFadeSeconds = 0.4;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  std::vector<engine::Handle<engine::Button>> chestButtons;
  engine::Handle<engine::Image> backgroundImg;

 private:
  std::vector<engine::Vector2> chestBtnAnchors;
  float backgroundImgAlpha = 1.0f;
};
