#pragma once
// The game-mode choice opened by the home screen's Fight button: campaign, Olympus and hell, each with
// the player's standing in it. The campaign opens the stage map, Olympus its menu, and hell starts a
// battle at once, spending one of the day's attempts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PanelModeSelection : public SimplePopUpBase<PanelModeSelection> {
 public:
  enum Mode { Campaign = 0, Olympus = 1, Hell = 2 };
  static constexpr int kCampaignStages = 53;  // the campaign's length for the completion figure
  static constexpr int kOlympusStages = 3;    // the Olympus stages summed on the button

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // Refreshes every text; runs on enable and again when the hell attempts refill.
  void Reload();
  void OnClickMode(int index);

  // The status texts, upper-cased in the current language.
  static int CampaignPercent(int highestCleared);
  static std::string CampaignStatusText(int highestCleared);
  static std::string OlympusStatusText(int coinsObtainable);
  static std::string HellStatusText(int bestNights);
  // The attempts label while attempts are left.
  static std::string HellAttemptsText(int attemptsLeft);
  // The count-down pattern ({0} the time) while none are left.
  static std::string HellRefreshFormat();

  std::vector<engine::Handle<engine::Button>> modeButtons;  // campaign, Olympus, hell
  engine::Handle<engine::Text> easyStageLb, normalStageLb, hardStageLb;
  engine::Handle<engine::Image> backgroundImg;
  std::vector<engine::Vector2> modeBtnAnchors;
  float backgroundImgAlpha = 1.0f;

 private:
  engine::Text* ButtonText(int index, const char* child) const;
};
