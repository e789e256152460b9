/*
 * Brings up the menu scene and routes the home screen's taps to panels. OnEnable raises the
 * loading cover, Start notes whether the player is new, and StartMenu, two frames later, creates
 * the intro if needed, initialises two panels and hands PanelHome its callbacks. The screens
 * opened here go through OpenScreen, which first asks HasScreen whether the manager knows the
 * panel. The music waits in a coroutine of its own, so it does not hold up the rest.
 */
#include "screens/home/MenuUIController.h"

#include <any>

#include "core/GameAudioManager.h"
#include "core/Log.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "screens/character/HighlightingCamera.h"
#include "screens/character/PanelCharView.h"
#include "screens/home/Cinematic.h"
#include "tutorial/Tutorial.h"

ENGINE_REGISTER_COMPONENT(MenuUIController, "MenuUIController");

bool MenuUIController::HasScreen(MenuType menu, PanelType panel) {
  MenuManager* manager = MenuManagerFactory::GetMenuManager(menu);
  return manager && (manager->panelBaseData.FindMenuItem(panel) || manager->panelBaseData.FindDialogItem(panel));
}

bool MenuUIController::OpenScreen(MenuType menu, PanelType panel, const std::any& data) {
  if (!HasScreen(menu, panel)) {
    Log::Warning("[Menu] Screen " + PanelTypeName(panel) + " is not in the game yet");
    return false;
  }
  MenuManager* manager = MenuManagerFactory::GetMenuManager(menu);
  // An empty value takes the overload without data, so the panel is not handed an empty std::any.
  if (data.has_value()) manager->ShowPanel(panel, data);
  else manager->ShowPanel(panel);
  return true;
}

bool MenuUIController::IsHomeMenuActive() {
  PanelHome* home = PanelHome::Instance();
  return home && home->gameObject()->activeInHierarchy();
}

// A draw of 0.4 opens the cover with 0.7. Without a panel controller or a cover nothing happens.
void MenuUIController::OpenLoadingCover() {
  PanelController* panels = PanelController::Instance();
  ::PanelLoading* loading = panels ? panels->PanelLoading() : nullptr;
  if (!loading) return;
  // Cosmetic: the cover's length changes nothing a battle or save depends on.
  loading->Open(engine::Random::Cosmetic().value() * 0.5f + 0.5f);
}

void MenuUIController::OnEnable() { OpenLoadingCover(); }

void MenuUIController::Start() {
  // Read now: the first save, a few frames into the scene, already adds play time.
  newPlayer_ = DataUtility::RoammingData().totalTimePlayed <= 0.0f;
  StartCoroutine(StartMenu());
}

engine::Routine MenuUIController::StartMenu() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (newPlayer_) {
    if (engine::GameObject* intro = engine::LoadPrefab(kIntroResource)) engine::Instantiate(intro, nullptr, false);
    else Log::Warning(std::string("[Menu] No intro at ") + kIntroResource);
  }
  // Must come after the intro is created: started earlier, the wait could find no intro and let
  // the music play over it.
  StartCoroutine(PlayMusicAfterIntro());

  for (PanelType pre : {PanelType::Olympus, PanelType::MapView})
    if (MenuManager* menu = MenuManagerFactory::GetMenuManager(MenuType::Menu))
      if (HasScreen(MenuType::Menu, pre)) menu->Init(pre);

  if (OpenOlympusOnAwake) {
    // The flag is static and outlives the scene, so it is cleared before use; otherwise each later
    // menu start would open Olympus again.
    OpenOlympusOnAwake = false;
    OpenScreen(MenuType::Menu, PanelType::Olympus);
  } else {
    OpenLoadingCover();
  }

  if (PanelHome* home = PanelHome::Instance()) {
    // These lambdas hold this controller's pointer; PanelHome drops them in OnDestroyed. Until
    // they are set, Fight and unit taps do nothing.
    home->CbOnChoosenChar = [this](int index, PanelHome::CharViewTab tab) { SelectUnitIndex(index, tab); };
    home->CbOnClickButton = [this](PanelHome::MenuButtons button) { OnClickButton(button); };
    home->CbOnClickShop = [] { OpenScreen(MenuType::Setup, PanelType::Shop); };
  }
}

engine::Routine MenuUIController::PlayMusicAfterIntro() {
  co_await engine::WaitWhile([] {
    // The intro is looked up anew at each check, so no pointer to a destroyed object is kept. No
    // intro, or an inactive one, ends the wait.
    Cinematic* intro = engine::FindObjectOfType<Cinematic>();
    return intro && intro->gameObject()->activeInHierarchy();
  });
  if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayBgMusic(kMenuMusic);
}

void MenuUIController::SelectUnitIndex(int posIndex, PanelHome::CharViewTab defaultTab) {
  // The character view opens that unit on that tab; without it a tap only brings the camera to the unit,
  // and a second tap on it takes the camera back to the whole army.
  if (OpenScreen(MenuType::Menu, PanelType::CharView, PanelCharView::OpenRequest{posIndex, defaultTab})) return;
  // With unit 2 highlighted, a tap on 2 sets -1 and a tap on 3 sets 3.
  if (HighlightingCamera* lineUp = HighlightingCamera::Instance())
    lineUp->SetHighlightingUnitIndex(lineUp->HighlightingUnitIndex() == posIndex ? -1 : posIndex);
}

void MenuUIController::OnClickButton(PanelHome::MenuButtons button) {
  switch (button) {
    case PanelHome::MenuButtons::Fight: {
      Tutorial* guide = Tutorial::Instance();
      // A guide step asks for the campaign map itself.
      OpenScreen(MenuType::Menu, guide && guide->IsDoing() ? PanelType::MapView : PanelType::ModeSelection);
      break;
    }
    case PanelHome::MenuButtons::Achievement: OpenScreen(MenuType::Menu, PanelType::Achievement); break;
    case PanelHome::MenuButtons::MagicShop: OpenScreen(MenuType::Setup, PanelType::MagicShop); break;
  }
}
