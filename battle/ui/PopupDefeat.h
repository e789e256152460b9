#pragma once
// The defeat dialog of a lost campaign battle (with a hint for the next try) or of an ended hell run
// (with its best score). Again and continue each show an interstitial first when one is due.
#include <any>
#include <functional>
#include <string>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupDefeat : public SimplePopUpBase<PopupDefeat> {
 public:
  static constexpr double kEmberDelay = 1.0;  // seconds of game time after opening

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  // Takes a PopupDefeatData.
  void SetData(const std::any& data) override;

  void OnAgain();
  void OnContinue();

  // The hell form's score text: "{0}\n<size=100>{1} {2}</size>".
  static std::string BestScoreText(int bestScore, bool isNewBest, const std::string& unitName,
                                   const std::string& unitsName);

  engine::Handle<engine::Text> textSuggest;
  engine::Handle<engine::Text> textBestScore;
  engine::Handle<engine::Button> buttonAgain;
  engine::Handle<engine::Button> buttonContinue;

 private:
  engine::Routine PlayEmberAfterWait();

  std::function<void()> cbAgain;
  std::function<void()> cbContinue;
};
