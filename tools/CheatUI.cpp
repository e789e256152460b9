/*
 * Shows the scene's cheat content only under the test switch, on Start and at each later Setup
 * call.
 */
#include "tools/CheatUI.h"

#include "core/GameSetup.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CheatUI, "CheatUI");

void CheatUI::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("cheatContent", cheatContent);
  v("innerMenu", innerMenu);
}

void CheatUI::Start() { Setup(); }

void CheatUI::Setup() {
  const GameSetup* setup = GameSetup::Instance();
  const bool show = setup && setup->IsTest();
  // Closed in both cases, so the content never reappears with its inner menu still open.
  if (engine::GameObject* menu = innerMenu.Get()) menu->SetActive(false);
  if (engine::GameObject* content = cheatContent.Get()) content->SetActive(show);
}
