#pragma once
// A campaign stage's dialog, opened with the stage number. A stand-in until the stage map is built: it
// names the stage, and its play button closes the dialog (which stays listed) and loads the battle
// scene with the stage selected at the first difficulty.
#include <any>

#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupStageMap : public SimplePopUpBase<PopupStageMap> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void SetData(const std::any& data) override;

  int Stage() const { return stage_; }

  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Button> playButton;

 private:
  int stage_ = 0;
};
