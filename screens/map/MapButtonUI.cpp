/*
 * Draws one stage button from the values the map passes in and sends clicks back through a stored
 * callback. SetData keeps the stage number, the playable flag and the callback, which OnClickBtn
 * reads later, so a click before the first SetData does nothing.
 */
#include "screens/map/MapButtonUI.h"

#include "core/GameLocalize.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(MapButtonUI, "MapButtonUI");

void MapButtonUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("normalStage", normalStage);
  v("bossStage", bossStage);
  v("img", img);
  v("btn", btn);
  v("notCompleteSprite", notCompleteSprite);
  v("stageCurrentSprite", stageCurrentSprite);
  v("easySprite", easySprite);
  v("normalSprite", normalSprite);
  v("hardSprite", hardSprite);
}

void MapButtonUI::Awake() {
  if (engine::Button* b = btn.Get())
    b->onClick.AddListener([self = engine::Handle<MapButtonUI>(this)] {
      if (MapButtonUI* m = self.Get()) m->OnClickBtn();
    });
}

void MapButtonUI::SetData(int typeCurrent, int stageNumber, bool isComplete, bool playable, bool isBoss,
                          std::function<void(int)> callback) {
  onClick = std::move(callback);
  canPlay = playable;
  stage = stageNumber;
  if (UIStarStage* s = normalStage.Get()) s->SetActive(!isBoss);
  if (UIStarStageBoss* s = bossStage.Get()) s->SetActive(isBoss);
  const std::string label = GameLocalize::StringFormat("{0} {1}", GameLocalize::GetText("STAGE"), stage);
  for (UIStarStage* strip : {static_cast<UIStarStage*>(normalStage.Get()), static_cast<UIStarStage*>(bossStage.Get())})
    // The strip just shown; the map may be drawn while its own panel is still turning on.
    if (strip && strip->gameObject()->activeSelf()) strip->SetData(label, canPlay, typeCurrent);
  if (engine::Image* image = img.Get()) {
    // The playable test comes first, so a stage that can't be played shows notCompleteSprite even
    // when isComplete is true. For a completed stage, typeCurrent 2 picks hardSprite, 1 picks
    // normalSprite and other values, 0 included, pick easySprite.
    const std::string* sprite = &notCompleteSprite;
    if (canPlay) {
      if (!isComplete) sprite = &stageCurrentSprite;
      else if (typeCurrent == 2) sprite = &hardSprite;
      else if (typeCurrent == 1) sprite = &normalSprite;
      else sprite = &easySprite;
    }
    image->SetSprite(*sprite);
  }
}

void MapButtonUI::OnClickBtn() {
  // The picture alone doesn't block a locked stage; this test does.
  if (canPlay && onClick) onClick(stage);
}
