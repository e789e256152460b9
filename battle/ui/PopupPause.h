#pragma once
// The battle's pause dialog: the battle stands still while it is open (its template holds the pause).
// Resume closes it at the end of the frame; restart (not in tournaments) and the main menu ask first,
// may show an interstitial, and leave the battle without a result. Two switches mute the music and
// the sound effects.
#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class PopupPause : public SimplePopUpBase<PopupPause> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnResume();
  void OnMainMenu();
  void OnRestart();
  // Leaves for the menu: QuitGame, the interstitial, and at once the selection cleared and the Setup
  // dialogs closed.
  static void GoMainMenu();

  bool IsHiding() const { return isHiding; }

  engine::Handle<engine::Button> buttonResume;
  engine::Handle<engine::Button> buttonRestart;
  engine::Handle<engine::Button> buttonMainMenu;
  engine::Handle<engine::Toggle> toggleMuteBgm;  // on: the music plays
  engine::Handle<engine::Toggle> toggleMuteSfx;  // on: the sound effects play

 private:
  engine::Routine CloseAtEndOfFrame();
  // The switches show the audio volumes; a switch turned off mutes, turned on plays at full volume.
  void ShowAudioSwitches();
  static void RestartBattle();

  bool isHiding = false;
};
