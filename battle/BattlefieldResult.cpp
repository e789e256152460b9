// The campaign result of the battlefield controller: the reward of a win, the result dialogs and their
// actions, the trial offer after a loss, the report and the save.
#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <string>

#include "abilities/TroopClothSets.h"
#include "battle/BattlefieldController.h"
#include "battle/ui/PopupDefeatData.h"
#include "battle/ui/PopupVictoryData.h"
#include "core/AnalyticsConstants.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/ItemType.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "liveops/BattleEventManager.h"
#include "liveops/PiggyAdsEffectUI.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "screens/PopupTryFullArtifact.h"
#include "screens/TryFullArtifactService.h"

namespace {
// The hints are numbered 0 to 7, and number 1 is the one whose text takes a percentage.
constexpr int kDefeatHints = 8;
constexpr int kPercentHint = 1;
// First clears pay the most battle-pass points; replays of the later maps still pay one.
constexpr int kFirstClearPassPoints = 3;
constexpr int kReplayPassPoints = 1;
// Applies to wins that pay no experience: stage 13 gives no points, stage 14 gives one.
constexpr int kReplayPassFromStage = 14;
constexpr int kRatingFromStage = 3;

void OpenLoading() {
  if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(0.0f, false);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Defeat hint

int BattlefieldController::SuggestionPercent(int stage) {
  // Falls by about 3.14 a stage and stays within 1 to 99. Stage 0 gives 100, cut to 99; stage 10
  // gives 68.58, truncated to 68; stage 32 is already below zero and is lifted to 1.
  const double value = 100.0 - static_cast<double>(stage) * 3.14159265358979323846;
  return std::clamp(static_cast<int>(std::trunc(value)), 1, 99);
}

std::string BattlefieldController::SuggestionText(int n, int stage) {
  const std::string key = "DEFEAT_MSG_" + std::to_string(n);
  // Just this text is formatted with a number; the others are fetched as they are.
  if (n == kPercentHint) return GameLocalize::GetTextFormat(key, SuggestionPercent(stage));
  return GameLocalize::GetText(key);
}

std::string BattlefieldController::GetSuggestion() {
  // Drawn from the cosmetic stream, so that picking a hint doesn't use up a draw of the simulation
  // stream that drives the battle.
  return SuggestionText(engine::Random::Cosmetic().Range(0, kDefeatHints), StageIndex);
}

// ---------------------------------------------------------------------------------------------------
// Dialog actions

void BattlefieldController::VictoryContinue() {
  OpenLoading();
  engine::SceneManager::LoadScene(SceneNameConstants::Menu);
}

// Trying again reloads the battle scene, so the new attempt is built from scratch instead of
// resetting this one.
void BattlefieldController::DefeatAgain() {
  OpenLoading();
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
}

void BattlefieldController::DefeatContinue() {
  OpenLoading();
  engine::SceneManager::LoadScene(SceneNameConstants::Menu);
}

// Takes the set as an int and casts it back; OpenDefeatOrOffer makes the opposite cast. The trial
// is written to the save data before the scene loads, and the use is added to the player's trial
// record.
void BattlefieldController::OfferAgain(int troopClothType) {
  // The lent set must survive the reload of the battle scene, for exactly that one battle.
  canResetTrialArtifact = false;
  const TroopClothSets set = static_cast<TroopClothSets>(troopClothType);
  PlayerRoammingData& save = DataUtility::RoammingData();
  save.SetTroopClothTrial(set);
  save.MapUserRomaingData().AddTrialFullArtifactTrial(set);
  OpenLoading();
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
}

void BattlefieldController::OfferContinue() { engine::SceneManager::LoadScene(SceneNameConstants::Menu); }

// ---------------------------------------------------------------------------------------------------
// The result

void BattlefieldController::BookVictory(int& bonusCoin, int& bonusExp) {
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Both outputs are left untouched when the mode is not the campaign and there is no stage data,
  // so the caller has to start them at zero. Stars, pass points, the rating flag and the win
  // statistics belong to the campaign branch; other modes take fixed bonuses from the stage asset.
  if (GameModeType() == ::GameModeType::Campaign) {
    const CampaignRewardData reward =
        save.MapUserRomaingData().CalculateCampaignReward(::GameModeType::Campaign, DifficultyType(), StageIndex);
    // The counterpart is in OpenDefeatOrOffer, where a loss clears the flag again.
    if (StageIndex >= kRatingFromStage) save.SetCanShowRating(true);
    bonusCoin = reward.Gold();
    bonusExp = reward.Exp();
    save.SetTreasureChestStarPoint(save.TreasureChestStarPoint() + reward.Star());
    // Non-zero experience is the sign of a first clear and gives 3 points. With zero experience
    // the stage number decides between 1 and 0.
    const int passPoints = reward.Exp() != 0 ? kFirstClearPassPoints
                                           : (StageIndex >= kReplayPassFromStage ? kReplayPassPoints : 0);
    if (passPoints > 0)
      if (BattleEventManager* pass = BattleEventManager::Current(); pass && pass->WinStage) pass->WinStage(passPoints);
    save.Analytics().CampaignWinStatics().AddNumberPlay(::GameModeType::Campaign, DifficultyType(), StageIndex);
  } else if (const StageScenarioAsset* stage = StageData()) {
    bonusCoin = stage->goldBonus;
    bonusExp = stage->expBonus;
  }
  // Granted here, with the stage clear, so that leaving during the dialog loses nothing.
  if (bonusCoin != 0) DataUtility::AddData(0, bonusCoin, ItemType::Coin, AnalyticsConstants::campaign, false);
  if (bonusExp != 0) DataUtility::AddData(0, bonusExp, ItemType::Exp, AnalyticsConstants::campaign, false);
}

void BattlefieldController::OpenDefeatOrOffer() {
  PlayerRoammingData& save = DataUtility::RoammingData();
  BattleSceneManager* menus = BattleSceneManager::Instance();
  std::optional<FullArtifactItem> offer =
      TryFullArtifactService::CanShowTryArtifact(false, GameModeType(), StageIndex, DifficultyType());
  // The service may propose other sets, but these two alone are offered here; for the rest the
  // player gets the ordinary defeat dialog.
  const bool offered =
      offer && (offer->troopClothType == TroopClothSets::Spain || offer->troopClothType == TroopClothSets::Demeter);
  if (offered) {
    // Counts the showing before the popup opens, whatever the player then chooses.
    TryFullArtifactService::AddNumberShow(offer->troopClothType);
    if (menus) menus->ShowPanel(PanelType::PopupFullArtifact, std::any());
    if (PopupTryFullArtifact* popup = PopupTryFullArtifact::Instance()) {
      // The popup's buttons may be pressed after the controller is gone, so the callback holds a
      // handle and the set number, not a raw pointer or the local offer.
      engine::Handle<BattlefieldController> self(this);
      const int set = static_cast<int>(offer->troopClothType);
      popup->SetInfo(*offer, [self, set] {
        if (BattlefieldController* c = self.Get()) c->OfferAgain(set);
      }, [] { OfferContinue(); });
    }
  }
  if (!offered) {
    PopupDefeatData data(false, GetSuggestion(), [] { DefeatAgain(); }, [] { DefeatContinue(); }, 0, false, "", "");
    if (menus) menus->ShowPanel(PanelType::PopupDefeat, std::any(data));
  }
  save.SetCanShowRating(false);
}

// Ends a campaign battle once; later calls return at the flag, so when both sides fall close
// together the first report decides. A win books its reward, opens the dialog and unlocks troops
// and map; a loss goes to OpenDefeatOrOffer. Both then share the report and the save.
void BattlefieldController::ShowFinishResult(bool isWin) {
  if (isEndGame) return;
  isEndGame = true;
  StopTimeoutEndGame();

  PlayerRoammingData& save = DataUtility::RoammingData();
  if (isWin) {
    // Ends the routines still pending, such as later waves. StageSpawnWaves and SpawnBossNow
    // report a win as their very last statement, so they have nothing left to do after it; keep it
    // that way.
    StopAllCoroutines();
    int bonusCoin = 0;
    int bonusExp = 0;
    BookVictory(bonusCoin, bonusExp);

    PopupVictoryData data(bonusCoin, bonusExp, GameModeType(), StageIndex, DifficultyType(),
                          static_cast<int64_t>(timeElapsed), numberMagicbookUse, [] { VictoryContinue(); });
    if (BattleSceneManager* menus = BattleSceneManager::Instance())
      menus->ShowPanel(PanelType::PopupVictory, std::any(data));
    if (PiggyAdsEffectUI* piggy = PiggyAdsEffectUI::Instance()) piggy->ComeIn();

    if (const StageScenarioAsset* stage = StageData()) {
      // A save without a unit list gets an empty one; then no index is in range and nothing is
      // unlocked. Units already unlocked are passed over, so lastUnitsReleased receives just the
      // new ones.
      std::vector<UnitRoammingData>& units = save.units ? *save.units : save.units.emplace();
      for (DefaultLockedTroops locked : stage->unlockTroops) {
        const size_t index = static_cast<size_t>(locked);
        if (index >= units.size() || units[index].isUnlocked) continue;
        units[index].isUnlocked = true;
        (save.lastUnitsReleased ? *save.lastUnitsReleased : save.lastUnitsReleased.emplace())
            .push_back(static_cast<int>(index));
      }
    }
    MapUserRomaingData& map = save.MapUserRomaingData();
    // Makes the unlock and its report happen on the first win of this stage and difficulty, not on
    // replays.
    if (!map.IsUnlocked(DifficultyType(), StageIndex)) {
      map.UnlockMap(DifficultyType(), StageIndex);
      const std::string level = AnalyticsConstants::GetStageName(StageIndex, DifficultyType());
      GameAnalytics::Instance().LevelUnlock(
          level, save.Analytics().CampaignStatics().GetNumberPlay(::GameModeType::Campaign, DifficultyType(), StageIndex));
      GameAnalytics::Instance().LogUserProperty(AnalyticsConstants::stage_current, map.MapUnlockedCurrent());
    }
  } else {
    OpenDefeatOrOffer();
  }

  GameAnalytics::Instance().LevelEnd(AnalyticsConstants::GetStageName(StageIndex, DifficultyType()), isWin);
  GameRemoteConfig::Instance().ReloadDataAsync();
  EventDispatcher::Instance().PostEvent(this, EventID::CompleteGame, isWin);
  // Comes last so that the request follows the rewards, unlocks and flags set above.
  DataUtility::RequestSaveRoamingData(true);
}
