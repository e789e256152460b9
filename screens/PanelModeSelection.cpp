/*
 * Shows the three game modes with the player's progress and starts the chosen one. OnCreated wires
 * the buttons and remembers their resting places, which OnActivated needs for the entrance
 * animation. Reload fills the texts from the saved map data and, when no hell attempts are left,
 * schedules itself again for the refill time. OnClickMode opens a menu screen, or for hell spends
 * an attempt and loads the battle scene, with the choice passed in BattlefieldController's static
 * fields.
 */
#include "screens/PanelModeSelection.h"

#include <cmath>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "core/GameLocalize.h"
#include "core/SceneNameConstants.h"
#include "core/TimeRemainUI.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "core/screens/PopupMessageData.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "core/TimeManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/localisation/TextCase.h"
#include "screens/PanelOlympus.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(PanelModeSelection, "PanelModeSelection");

namespace {
// Shared by both delayed calls in Reload, so one CancelInvoke drops whichever is waiting.
constexpr const char* kReloadTag = "IEReload";
constexpr float kEntranceDrop = 800.0f;

void OpenLoadingCover(float hideAfter) {
  PanelController* panels = PanelController::Instance();
  if (PanelLoading* loading = panels ? panels->PanelLoading() : nullptr) loading->Open(hideAfter);
}
}  // namespace

void PanelModeSelection::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("modeButtons", modeButtons);
  v("easyStageLb", easyStageLb);
  v("normalStageLb", normalStageLb);
  v("hardStageLb", hardStageLb);
  v("backgroundImg", backgroundImg);
}

// The cast to double comes before the division, which would otherwise give 0 for any count from 0
// to 52. Rounded to the nearest whole: 26 of 53 is 49.06 and shows 49, 27 is 50.94 and shows 51.
int PanelModeSelection::CampaignPercent(int highestCleared) {
  return static_cast<int>(std::lround(static_cast<double>(highestCleared) / kCampaignStages * 100.0));
}

std::string PanelModeSelection::CampaignStatusText(int highestCleared) {
  return platform::UpperText(
      GameLocalize::StringFormat("{0}% {1}", CampaignPercent(highestCleared), GameLocalize::GetText("COMPLETED")));
}

// The COINS text is joined to the pattern itself, while the label and the number fill the places
// {0} and {1}. Upper-casing comes last and so covers all of it.
std::string PanelModeSelection::OlympusStatusText(int coinsObtainable) {
  return platform::UpperText(GameLocalize::StringFormat("{0}: {1} " + GameLocalize::GetText("COINS"),
                                                        GameLocalize::GetText("MAX_REWARD"), coinsObtainable));
}

// The plural word starts at 2; both 0 and 1 take "NIGHT".
std::string PanelModeSelection::HellStatusText(int bestNights) {
  return platform::UpperText(GameLocalize::StringFormat("{0}: {1} {2}", GameLocalize::GetText("BEST_SCORE"),
                                                        bestNights,
                                                        GameLocalize::GetText(bestNights > 1 ? "NIGHTS" : "NIGHT")));
}

std::string PanelModeSelection::HellAttemptsText(int attemptsLeft) {
  return GameLocalize::GetTextFormat("ui/number_remain", attemptsLeft, ConfigConstants::NumberRemainHellMode);
}

std::string PanelModeSelection::HellRefreshFormat() { return GameLocalize::GetText("ui/refresh_after_format"); }

// Returns null for an index outside modeButtons, an unassigned button, a missing child or a child
// without a Text, so callers test the result alone. The negative test must precede the cast, which
// would turn -1 into a huge index.
engine::Text* PanelModeSelection::ButtonText(int index, const char* child) const {
  if (index < 0 || static_cast<size_t>(index) >= modeButtons.size()) return nullptr;
  engine::Button* button = modeButtons[static_cast<size_t>(index)].Get();
  engine::Transform* t = button ? button->transform()->Find(child) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void PanelModeSelection::OnCreated() {
  SimplePopUpBase::OnCreated();
  modeBtnAnchors.clear();
  for (size_t i = 0; i < modeButtons.size(); ++i) {
    engine::Button* button = modeButtons[i].Get();
    if (!button) {
      // A placeholder keeps modeBtnAnchors in step with modeButtons, since OnActivated uses one
      // index for both.
      modeBtnAnchors.push_back({});
      continue;
    }
    const int index = static_cast<int>(i);
    // The listener holds a handle and looks the panel up on each click, doing nothing when it gets
    // null. The index is copied, as the loop moves on.
    button->onClick.AddListener([self = engine::Handle<PanelModeSelection>(this), index] {
      if (PanelModeSelection* p = self.Get()) p->OnClickMode(index);
    });
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    // Read here, before the first entrance moves the button; a position read at a later opening
    // could be one caught in mid-animation.
    modeBtnAnchors.push_back(rect ? rect->anchoredPosition() : engine::Vector2{});
  }
  // Kept for the same reason: OnActivated sets the live alpha to 0 and needs the designed value to
  // fade back to.
  if (engine::Image* bg = backgroundImg.Get()) backgroundImgAlpha = bg->color().a;
}

void PanelModeSelection::OnActivated() {
  SimplePopUpBase::OnActivated();
  Reload();
  for (size_t i = 0; i < modeButtons.size() && i < modeBtnAnchors.size(); ++i) {
    engine::Button* button = modeButtons[i].Get();
    auto* rect = button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    // An entrance still running from an earlier opening would fight the new one over the position.
    engine::Tweens::Kill(rect);
    const engine::Vector2 home = modeBtnAnchors[i];
    // Starts 800 below the resting place: a home y of 100 begins at -700. The durations grow by
    // 0.15 s a button, 0.4, 0.55 and 0.7 for three, so they arrive one after another.
    rect->SetAnchoredPosition({home.x, home.y - kEntranceDrop});
    engine::Tweens::AnchorPos(rect, home, 0.4 + 0.15 * static_cast<double>(i)).SetEase(engine::Ease::OutBack);
  }
  if (engine::Image* bg = backgroundImg.Get()) {
    engine::Tweens::Kill(bg);
    bg->SetAlpha(0.0f);
    engine::Tweens::Fade(bg, backgroundImgAlpha, 0.4);
  }
}

void PanelModeSelection::OnDeactivated() {
  // A closed panel needs no refresh; OnActivated runs Reload again, which schedules a new one if
  // it is still needed.
  CancelInvoke(kReloadTag);
  SimplePopUpBase::OnDeactivated();
}

void PanelModeSelection::Reload() {
  MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
  // Comes before the reads below, so the texts and the attempts test use the refreshed data.
  map.RefreshData();
  if (engine::Text* t = easyStageLb.Get()) t->SetText(std::to_string(map.GetNumberMapUnlocked(DifficultyType::EASY)));
  if (engine::Text* t = normalStageLb.Get())
    t->SetText(std::to_string(map.GetNumberMapUnlocked(DifficultyType::NORMAL)));
  if (engine::Text* t = hardStageLb.Get()) t->SetText(std::to_string(map.GetNumberMapUnlocked(DifficultyType::HARD)));

  if (engine::Text* t = ButtonText(Campaign, "Text - Status")) t->SetText(CampaignStatusText(map.MapUnlockedCurrent()));
  // Sums what can still be won in the stages today, not their full daily amounts.
  int coins = 0;
  for (int s = 0; s < kOlympusStages; ++s) coins += PanelOlympus::GetMaxCoinDrop(s);
  if (engine::Text* t = ButtonText(Olympus, "Text - Status")) t->SetText(OlympusStatusText(coins));
  if (engine::Text* t = ButtonText(Hell, "Text - Status")) t->SetText(HellStatusText(map.BestScoreHellMode()));

  // Reload can run while an earlier call is still waiting, so that one is dropped first and no two
  // are pending.
  CancelInvoke(kReloadTag);
  engine::Text* number = ButtonText(Hell, "Text - Number");
  TimeRemainUI* countDown = number ? number->gameObject()->GetComponent<TimeRemainUI>() : nullptr;
  if (map.NumberRemainHellMode() > 0) {
    if (countDown) countDown->SetText(HellAttemptsText(map.NumberRemainHellMode()));
    else if (number) number->SetText(HellAttemptsText(map.NumberRemainHellMode()));
    return;
  }
  const TimeManager* clock = SaveClock::Local();
  // Whole seconds to the refill, never negative. It is 0 without a clock or when the refill time
  // has passed.
  const int64_t left = clock ? std::max<int64_t>(0, map.NextTimeResetHellSec() - clock->NowInSeconds()) : 0;
  if (countDown && !countDown->gameObject()->activeInHierarchy()) {
    // Enabled before its labels: the count-down starts once they are.
    if (number) number->SetText(GameLocalize::StringFormat(HellRefreshFormat(), TimeManager::FormatSecondsToHHMMSS(left)));
    // A delay of 0 runs the whole of Reload again, which reaches the count-down below once its
    // object is active.
    Invoke(kReloadTag, [self = engine::Handle<PanelModeSelection>(this)] {
      if (PanelModeSelection* p = self.Get()) p->Reload();
    }, 0.0);
    return;
  }
  if (countDown) countDown->SetTimeRemain(left, HellRefreshFormat(), "", TimeRemainFormatType::HHMMSS, "");
  // Runs one second after the count ends, so that the refill time has been reached: with 60 s left
  // it comes after 61. If there are still no attempts then and left is 0, it tries again a second
  // later.
  Invoke(kReloadTag, [self = engine::Handle<PanelModeSelection>(this)] {
    if (PanelModeSelection* p = self.Get()) p->Reload();
  }, static_cast<double>(left + 1));
}

void PanelModeSelection::OnClickMode(int index) {
  switch (index) {
    case Campaign:
      OpenLoadingCover(0.5f);
      MenuUIController::OpenScreen(MenuType::Menu, PanelType::MapView);
      break;
    case Olympus: MenuUIController::OpenScreen(MenuType::Menu, PanelType::Olympus); break;
    case Hell: {
      MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
      // Tested before anything is changed: a refused click leaves the battle fields and the
      // attempts as they were.
      if (map.NumberRemainHellMode() <= 0) {
        if (MenuManager* setup = MenuManagerFactory::GetMenuManager(MenuType::Setup))
          setup->ShowPanel(PanelType::PopupMessage,
                           PopupMessageData(PopupMessageType::Info, GameLocalize::GetText("ui/notice"),
                                            GameLocalize::GetText("ui/not_play_hell_notice")));
        return;
      }
      // These static fields carry the choice across the scene change, so they are set before
      // LoadScene.
      BattlefieldController::StageIndex = 1;
      BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Hell);
      OpenLoadingCover(0.0f);
      // The attempt is spent and the save requested before the battle loads, so leaving the battle
      // early does not give it back.
      map.SetNumberRemainHellMode(map.NumberRemainHellMode() - 1);
      map.RequestSaveRoamingData(true);
      engine::SceneManager::LoadScene(SceneNameConstants::Battle);
      break;
    }
    default: break;
  }
}
