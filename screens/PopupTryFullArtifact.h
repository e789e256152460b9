#pragma once
// The offer, after a lost campaign battle, to replay the stage wearing a full artifact set for one
// battle. Again (after an interstitial when one is due) and continue run the result flow's actions.
#include <functional>
#include <string>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/remoteconfig/FullArtifactItem.h"

class PopupTryFullArtifact : public SimplePopUpBase<PopupTryFullArtifact> {
 public:
  static constexpr double kEmberDelay = 1.0;  // seconds of game time after opening

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // Keeps the actions, shows the offered set's text and picture (Spain and Demeter only; another set
  // is logged and leaves them as they are) and makes the dialog visible.
  void SetInfo(const FullArtifactItem& suggest, std::function<void()> again, std::function<void()> cont);

  void OnAgain();
  void OnContinue();

  engine::Handle<engine::Button> buttonAgain;
  engine::Handle<engine::Button> buttonContinue;
  engine::Handle<engine::Text> textDescription;
  engine::Handle<engine::Image> imageScreen;
  std::string spriteDemeter;
  std::string spriteSpain;

 private:
  engine::Routine PlayEmberAfterWait();

  std::function<void()> cbAgain;
  std::function<void()> cbContinue;
};
