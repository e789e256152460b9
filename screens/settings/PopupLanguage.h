#pragma once
// The language list of the settings: one toggle row per language of the translation service. A choice
// takes effect at once; closing the dialog with another language than it opened with reloads the menu
// scene, so every screen is built again in that language.
#include <string>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"

class PopupLanguage : public SimplePopUpBase<PopupLanguage> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // Row i switched on (off does nothing).
  void OnToggle(int index, bool isOn);
  int SelectedIndex() const { return selectedIndex; }

  engine::Handle<engine::Toggle> togglePrototype;
  engine::Handle<engine::Transform> contentParent;

 private:
  void BuildRows();
  bool built_ = false;
  int selectedIndex = -1;
  std::string currentLanguage;
};
