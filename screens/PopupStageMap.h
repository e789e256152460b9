#pragma once
// The stage popup before a campaign battle: the three difficulties with the stage's stars and each
// one's coins and experience, the stage's leaderboard, Play, and play-with-ad, which grants the reward
// in the middle of a spinning reel of five random rewards and then starts the battle. The reel is
// shared by every showing for the app run until a reward is claimed; it is claimed at most once per
// opening.
#include <any>
#include <optional>
#include <vector>

#include "battle/DifficultyType.h"
#include "core/screens/SimplePopUpBase.h"
#include "data/BaseItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "screens/PopupStageMapData.h"
#include "screens/map/StageMapButtonUI.h"
#include "screens/map/UIStageLeaderBoard.h"

class PopupStageMap : public SimplePopUpBase<PopupStageMap> {
 public:
  static constexpr float kCellSize = 87.0f;
  static constexpr double kFirstSpin = 2.0, kSpinEvery = 2.5, kStartAfterReward = 1.0;
  static constexpr float kSpinSpeed = 500.0f;
  // How far the body slides left while the leaderboard stands beside it, so the pair stays centred.
  static constexpr float kBoardSlide = 290.0f;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void SetData(const std::any& data) override;

  void HandleOnClick(DifficultyType difficulty);
  void HandleOnClickLeaderBoard();
  void OnClickPlay();
  void OnClickPlayAds();
  // Draws a new reel when none is held.
  static void ReloadReward();
  // The reward of the reel cell nearest the reel's centre, or none.
  std::optional<BaseItem> GetRewardShowCurrent() const;
  void IEShowReward();
  bool IsLeaderBoardShowing() const;

  int Stage() const { return mapData.Level; }
  DifficultyType DifficultySelected() const { return difficultySelected; }
  // The reel, for every showing; none until first drawn and after a claim.
  static std::optional<std::vector<BaseItem>>& Rewards() { return rewards; }

  engine::Handle<StageMapButtonUI> easyStar, normalStar, hardStar;
  engine::Handle<engine::RecyclingListView> scroller;
  engine::Handle<engine::Button> buttonPlay, buttonPlayAds, buttonLeaderBoard;
  engine::Handle<UIStageLeaderBoard> stageLeaderBoard;
  engine::Handle<engine::Text> textStage;

 private:
  void StartReel();
  void PlaceContent();
  std::vector<StageMapButtonUI*> Buttons() const;

  static inline std::optional<std::vector<BaseItem>> rewards;
  PopupStageMapData mapData;
  DifficultyType difficultySelected = DifficultyType::EASY;
  bool sourceSet_ = false;
  bool reelCleared_ = false;
  bool adPending_ = false;   // an advert is on screen
  bool adGranted_ = false;   // this opening's reward was claimed
};
