#include "core/BuildSetup.h"

#include "core/GameSetup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(BuildSetup, "BuildSetup");

void BuildSetup::Start() {
  GameSetup* setup = GameSetup::Instance();
  canShowUI = setup && setup->ShowLog();
  // Sharing the root object's node would hide the root object with it.
  if (!GetComponent<GameSetup>()) gameObject()->SetActive(canShowUI);
}
