/*
 * Fills a stage button's strip from one SetData call that sets the label, the number plate and the
 * stars. The boss variant runs that same base step first and then picks its background and sword
 * sprites from canPlay. Each Fields passes the members to the visitor under string names, the base
 * class's before its own.
 */
#include "screens/map/UIStarStage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "screens/map/UIStarStageBoss.h"

ENGINE_REGISTER_COMPONENT(UIStarStage, "UIStarStage");
ENGINE_REGISTER_COMPONENT(UIStarStageBoss, "UIStarStageBoss");

void UIStarStage::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("stars", stars);
  v("stageLb", stageLb);
  v("stageLevelGo", stageLevelGo);
}

void UIStarStage::SetData(const std::string& stage, bool canPlay, int typeCurrent) {
  if (engine::Text* t = stageLb.Get()) t->SetText(stage);
  if (engine::GameObject* plate = stageLevelGo.Get()) plate->SetActive(true);
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].Get();
    // A missing star is skipped without shifting the rest, because a star's index is its
    // difficulty.
    if (!star) continue;
    // The star's slot shows on a playable stage; the star itself up to the difficulty cleared.
    if (engine::Transform* slot = star->transform()->parent()) slot->gameObject()->SetActive(canPlay);
    // With typeCurrent 1, stars 0 and 1 go on and star 2 off; −1 turns them all off. The cast
    // keeps the comparison signed, since −1 compared as a size_t would be huge and light every
    // star.
    star->gameObject()->SetActive(typeCurrent >= static_cast<int>(i));
  }
}

void UIStarStageBoss::Fields(engine::FieldVisitor& v) {
  UIStarStage::Fields(v);
  v("imageBgStage", imageBgStage);
  v("imageSwords", imageSwords);
  v("spriteBgStageEnable", spriteBgStageEnable);
  v("spriteBgStageDisable", spriteBgStageDisable);
  v("spriteSwordEnable", spriteSwordEnable);
  v("spriteSwordDisable", spriteSwordDisable);
}

void UIStarStageBoss::SetData(const std::string& stage, bool canPlay, int typeCurrent) {
  UIStarStage::SetData(stage, canPlay, typeCurrent);
  if (engine::Image* bg = imageBgStage.Get()) bg->SetSprite(canPlay ? spriteBgStageEnable : spriteBgStageDisable);
  for (auto& sword : imageSwords)
    if (engine::Image* image = sword.Get()) image->SetSprite(canPlay ? spriteSwordEnable : spriteSwordDisable);
}
