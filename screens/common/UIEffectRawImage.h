#pragma once
// The full-screen image that shows the effect scene: it draws the live particles of the renderer's
// systems as the effect camera sees them (orthographic, centred on the camera). Never takes touches.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class UIEffectContextRenderer;

class UIEffectRawImage : public engine::Graphic {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Draw(const engine::UiDrawContext& ctx) override;

  // Sprites of the coin, experience and crystal particles; the others draw as plain sparks.
  std::string coinSprite = "Icons/icon_artifacts_coin";
  std::string expSprite = "Icons/icon_exp";
  std::string crystalSprite = "Icons/icon_reward_crystal";

 private:
  // Resolved at the first draw, not every frame.
  bool resolved_ = false;
  engine::Sprite* coin_ = nullptr;
  engine::Sprite* exp_ = nullptr;
  engine::Sprite* crystal_ = nullptr;
};
