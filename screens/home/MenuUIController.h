#pragma once
// The menu scene's controller: the loading cover, the intro for a new player, the menu music once the
// intro is gone, the pre-created screens, the return to the Olympus menu, and the home screen's wiring.
// Its presence tells the menu scene from the others.
#include <any>
#include <utility>

#include "core/UnloadableSingleton.h"
#include "core/screens/MenuType.h"
#include "core/screens/PanelType.h"
#include "engine/core/Routine.h"
#include "screens/home/PanelHome.h"

class MenuUIController : public UnloadableSingleton<MenuUIController> {
 public:
  static constexpr const char* kIntroResource = "Canvas-Cinematic";
  static constexpr const char* kMenuMusic = "BgMusic_Menu";

  // Set by the Olympus result when the stage just played has coins left today: the next start of the
  // menu scene clears it and opens the Olympus menu.
  static inline bool OpenOlympusOnAwake = false;
  // Set once the promotion panel's full sale pack is bought; hides the sale button for the visit.
  bool isBuyFullBackFriday = false;

  void OnEnable() override;
  void Start() override;

  // True while the home screen is active in the hierarchy.
  static bool IsHomeMenuActive();
  // Opens the character view for that line-up position.
  void SelectUnitIndex(int posIndex, PanelHome::CharViewTab defaultTab);

  // Shows a screen of that manager; a screen the game does not have yet logs so and shows nothing.
  // True when a screen was asked to show.
  static bool OpenScreen(MenuType menu, PanelType panel, const std::any& data = {});
  static bool HasScreen(MenuType menu, PanelType panel);
  // True the first time it is asked in this menu scene: the home panel then starts the guide. A home
  // panel made again within the scene (a setup screen closes the home and the menus open it anew) must
  // not start a step on screen over.
  bool TakeGuideStart() { return !std::exchange(guideStarted_, true); }

 private:
  engine::Routine StartMenu();
  engine::Routine PlayMusicAfterIntro();
  void OpenLoadingCover();
  void OnClickButton(PanelHome::MenuButtons button);

  bool newPlayer_ = false;  // no play time yet when the scene started
  bool guideStarted_ = false;
};
