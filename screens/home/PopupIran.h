#pragma once
// The country notice of the home screen's greeting. Its toggle, switched on before OK, stops the notice
// (kept in the settings record, written with the record's next save) until a new game version re-arms it.
#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class PopupIran : public SimplePopUpBase<PopupIran> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnClickOK();

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textContent;
  engine::Handle<engine::Toggle> toggleShowPopup;
  engine::Handle<engine::Button> buttonOK;
};
