#pragma once
// The developer cheat panel of a scene. Its content stays hidden unless the root object's test switch
// is on; the panel's own buttons are not built yet.
#include "core/UnloadableSingleton.h"
#include "engine/core/GameObject.h"

class CheatUI : public UnloadableSingleton<CheatUI> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Shows the cheat content, with its inner menu closed, when the test switch is on; hides it otherwise.
  // Run again when an account turns into a test account.
  void Setup();

  engine::Handle<engine::GameObject> cheatContent;
  engine::Handle<engine::GameObject> innerMenu;
};
