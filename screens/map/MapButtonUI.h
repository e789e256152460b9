#pragma once
// One campaign stage on the map: its button picture tells locked, next to play, or the difficulty it
// was cleared on; a boss stage shows the boss strip instead of the plain one. A click on a playable
// stage hands its number to the map.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/map/UIStarStage.h"
#include "screens/map/UIStarStageBoss.h"

class MapButtonUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void SetData(int typeCurrent, int stage, bool isComplete, bool canPlay, bool isBoss, std::function<void(int)> onClick);
  void OnClickBtn();

  bool CanPlay() const { return canPlay; }
  int Stage() const { return stage; }

  engine::Handle<UIStarStage> normalStage;
  engine::Handle<UIStarStageBoss> bossStage;
  engine::Handle<engine::Image> img;
  engine::Handle<engine::Button> btn;
  std::string notCompleteSprite, stageCurrentSprite, easySprite, normalSprite, hardSprite;

 private:
  bool canPlay = false;
  int stage = 0;
  std::function<void(int)> onClick;
};
