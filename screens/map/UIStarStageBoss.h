#pragma once
// The boss stage's strip: the star strip on a background and crossed swords, lit while the stage is
// playable and greyed while it is locked.
#include <string>
#include <vector>

#include "screens/map/UIStarStage.h"

class UIStarStageBoss : public UIStarStage {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void SetData(const std::string& stage, bool canPlay, int typeCurrent) override;

  engine::Handle<engine::Image> imageBgStage;
  std::vector<engine::Handle<engine::Image>> imageSwords;
  std::string spriteBgStageEnable, spriteBgStageDisable, spriteSwordEnable, spriteSwordDisable;
};
