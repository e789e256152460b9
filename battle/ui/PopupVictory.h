#pragma once
// The campaign victory dialog. The result flow has already booked and saved the coins and experience;
// the dialog shows them, offers a rewarded ad that pays the coins once more, shows the battle time,
// the best time and the stage rank, may drop a Christmas reward, feeds the piggy bank, and on continue
// (after an interstitial when one is due) hands back to the result flow; try again replays the stage.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopupVictory : public SimplePopUpBase<PopupVictory> {
 public:
  static constexpr double kChristmasDelay = 1.5;  // seconds of game time after opening
  static constexpr double kLeaveDelay = 2.0;      // seconds of game time before continuing or replaying

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  // Takes a PopupVictoryData.
  void SetData(const std::any& data) override;

  // The double-reward button shows while a rewarded ad is ready and none was watched here.
  void UpdateUI();
  // Pays the coins a second time after a finished rewarded ad.
  void OnUserWatchedRewardAds();
  void UpdateShowRank();
  void UpdateShowRankChange(int64_t previousRank, int64_t currentRank);

  void OnContinue();
  void OnX2Reward();
  void OnTryAgain();

  int BonusCoin() const { return bonusCoin; }
  int BonusExp() const { return bonusExp; }
  int WatchedCount() const { return watchedCount; }
  bool IsClickContinues() const { return isClickContinues; }

  engine::Handle<engine::Text> textBonusCoin;
  engine::Handle<engine::Text> textBonusExp;
  engine::Handle<engine::Text> textTimeCurrent;
  engine::Handle<engine::Text> textBestTime;
  engine::Handle<engine::Text> textRankCurrent;
  engine::Handle<engine::Text> textRankChange;
  engine::Handle<engine::Button> buttonX2Reward;
  engine::Handle<engine::Button> buttonContinue;
  engine::Handle<engine::Button> buttonTryAgain;
  engine::Handle<engine::Image> imageArrowRank;
  std::string arrowUp;    // sprite of a better rank
  std::string arrowDown;  // sprite of a worse rank

 private:
  void ChristmasBonus();
  void AddPiggyItem() const;
  static void StartPiggyWaiting();
  engine::Routine ContinueAfterWait(bool withInterstitial);
  engine::Routine TryAgainAfterWait();

  int bonusCoin = 0;
  int bonusExp = 0;
  GameModeType gameModeType = GameModeType::Campaign;
  int stage = 0;
  DifficultyType difficultyType = DifficultyType::NONE;
  int64_t playTime = 0;
  int numberMagicbookUse = 0;
  std::function<void()> cbContinue;
  int watchedCount = 0;
  bool isClickContinues = false;
  bool rewardAdShowing_ = false;  // a rewarded ad is on screen; presses wait for its answer
};
