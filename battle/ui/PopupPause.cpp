/*
 * Handles the choices made while a battle is paused and the clean-up each of them needs. Button
 * clicks reach the On... methods through handles; restart and main menu pass through AskYesNo,
 * whose callback posts events, runs an interstitial step and then changes the scene. The battle
 * selection lives in the statics StageIndex and ModeIndex: RestartBattle leaves them as they are,
 * GoMainMenu sets them to -1, so anything that depends on the mode must be decided before
 * GoMainMenu runs. The isHiding flag covers the time between asking to close and the end of the
 * frame.
 */
#include "battle/ui/PopupPause.h"

#include <string>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/ui/PopupAds.h"
#include "core/EventDispatcher.h"
#include "core/GameAudioManager.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "core/screens/SetupSceneManager.h"
#include "data/DataUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "tournament/TourV2Service.h"
#include "tutorial/Tutorial.h"

ENGINE_REGISTER_COMPONENT(PopupPause, "PopupPause");

namespace {

constexpr const char* kLocationPause = "pause";
constexpr const char* kLocationDefeat = "defeat";

// Runs onYes only through the message dialog. Without a SetupSceneManager the question is logged
// and dropped, and onYes does not run.
void AskYesNo(const std::string& message, std::function<void()> onYes) {
  SetupSceneManager* setup = SetupSceneManager::Instance();
  if (!setup) {
    Log::Error("[Pause] No Setup menu manager for the confirmation");
    return;
  }
  setup->ShowPanel(PanelType::PopupMessage,
                   PopupMessageData(PopupMessageType::YesNo, GameLocalize::GetText("WARNING"), message, "", "", "",
                                    std::move(onYes)));
}

bool IsTournament() { return BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Tournament); }
bool IsHellMode() { return BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Hell); }

}  // namespace

void PopupPause::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("buttonResume", buttonResume);
  v("buttonRestart", buttonRestart);
  v("buttonMainMenu", buttonMainMenu);
  v("toggleMuteBgm", toggleMuteBgm);
  v("toggleMuteSfx", toggleMuteSfx);
}

void PopupPause::OnCreated() {
  SimplePopUpBase::OnCreated();
  // One binder serves three buttons: the member pointer selects the action, and the captured
  // handle turns a click after the dialog's end into nothing.
  auto bind = [self = engine::Handle<PopupPause>(this)](engine::Handle<engine::Button>& button, void (PopupPause::*action)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (PopupPause* p = self.Get()) (p->*action)();
      });
  };
  bind(buttonResume, &PopupPause::OnResume);
  bind(buttonRestart, &PopupPause::OnRestart);
  bind(buttonMainMenu, &PopupPause::OnMainMenu);
  if (engine::Toggle* t = toggleMuteBgm.Get())
    t->onValueChanged.AddListener([](bool on) {
      if (GameAudioManager* audio = GameAudioManager::Current()) audio->SetBgMusicVolume(on ? 1.0f : 0.0f);
    });
  if (engine::Toggle* t = toggleMuteSfx.Get())
    t->onValueChanged.AddListener([](bool on) {
      if (GameAudioManager* audio = GameAudioManager::Current()) audio->SetSoundFxVolume(on ? 1.0f : 0.0f);
    });
}

void PopupPause::OnActivated() {
  SimplePopUpBase::OnActivated();
  if (Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->IsDoing()) {
    Log::Error("tutorial");
    // Marks the dialog as closing, so a press on resume in the same frame does not start a second
    // closing routine. The early return also leaves a pending save request for the next pause.
    isHiding = true;
    StartCoroutine(CloseAtEndOfFrame());
    return;
  }
  // The flag is cleared as it is used, so one request leads to one save however often the player
  // pauses.
  if (BattlefieldController::needSaveWhenPause) {
    BattlefieldController::needSaveWhenPause = false;
    DataUtility::RequestSaveRoamingData(true);
  }
  if (engine::Button* b = buttonRestart.Get()) b->gameObject()->SetActive(!IsTournament());
  ShowAudioSwitches();
}

void PopupPause::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  // Without this reset, OnResume would ignore every press the next time the dialog is opened.
  isHiding = false;
}

// A volume above zero counts as on, so 0.4 shows as on just like 1.0. With no audio manager both
// switches show on.
void PopupPause::ShowAudioSwitches() {
  const GameAudioManager* audio = GameAudioManager::Current();
  if (engine::Toggle* t = toggleMuteBgm.Get()) t->SetIsOn(!audio || audio->BgMusicVolume() > 0.0f, false);
  if (engine::Toggle* t = toggleMuteSfx.Get()) t->SetIsOn(!audio || audio->SoundFxVolume() > 0.0f, false);
}

engine::Routine PopupPause::CloseAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  // Shown during a tutorial step: gone before the frame is drawn. A resume closes as dialogs close.
  if (Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->IsDoing())
    OnClose();
  else
    Close();
}

void PopupPause::OnResume() {
  if (isHiding) return;
  isHiding = true;
  StartCoroutine(CloseAtEndOfFrame());
}

// The selection is cleared right after the interstitial step is started, not inside its callback,
// so a callback that runs later already sees -1 in both indices.
void PopupPause::GoMainMenu() {
  EventDispatcher::Instance().PostEvent(EventID::QuitGame);
  PopupAds::InterstitialStep(kLocationPause, true, [] { engine::SceneManager::LoadScene(SceneNameConstants::Menu); });
  BattlefieldController::StageIndex = -1;
  BattlefieldController::ModeIndex = -1;
  if (SetupSceneManager* setup = SetupSceneManager::Instance()) setup->CloseAll();
}

void PopupPause::OnMainMenu() {
  // With no PanelController the menu loads at once, without a question or an interstitial.
  if (!PanelController::Instance()) {
    engine::SceneManager::LoadScene(SceneNameConstants::Menu);
    return;
  }
  AskYesNo(GameLocalize::GetText("WARN_ENDGAME_MSG"), [] {
    // A tournament match left before its end is reported as lost. This has to come before
    // GoMainMenu, which clears the ModeIndex that IsTournament reads.
    if (IsTournament() && !BattlefieldController::isEndGame)
      TourV2Service::OnMatchEnd(TournamentResultType::Lose, {});
    PopupAds::InterstitialStep(kLocationDefeat, true, &PopupPause::GoMainMenu);
  });
}

void PopupPause::RestartBattle() {
  // The selection is kept, so the same battle starts again.
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
  // A hell mode restart uses up one remaining entry, so 3 becomes 2. OnRestart turns the player
  // away at 0 or below before offering this path.
  if (IsHellMode()) {
    MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
    map.SetNumberRemainHellMode(map.NumberRemainHellMode() - 1);
    DataUtility::RequestSaveRoamingData(true);
  }
}

void PopupPause::OnRestart() {
  // With no hell entries left, the dialog still asks, but yes leads to the main menu instead of a
  // new battle. The question joins both texts with a full stop and a space.
  if (IsHellMode() && DataUtility::RoammingData().MapUserRomaingData().NumberRemainHellMode() <= 0) {
    std::string message = GameLocalize::GetText("ui/not_play_hell_notice");
    message.append(". ").append(GameLocalize::GetText("ui/restart_campaign"));
    AskYesNo(message, [] {
      EventDispatcher::Instance().PostEvent(EventID::RestartGame);
      PopupAds::InterstitialStep(kLocationPause, true, &PopupPause::GoMainMenu);
    });
    return;
  }
  if (!PanelController::Instance()) return;
  AskYesNo(GameLocalize::GetText("ui/restart_campaign"), [] {
    EventDispatcher::Instance().PostEvent(EventID::RestartGame);
    PopupAds::InterstitialStep(kLocationPause, true, &PopupPause::RestartBattle);
  });
}
