#pragma once
// The rename dialog: the first rename is free, each later one costs `quantity` coins. The typed name
// must pass PlayerNameRule; every name label follows through UpdatePlayerName.
#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class PopupEditName : public SimplePopUpBase<PopupEditName> {
 public:
  static constexpr const char* kSource = "edit_name";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;

  // The confirm button: `typed` as the input holds it.
  void Confirm(const std::string& typed);

  int quantity = 0;  // coins of a paid rename
  engine::Handle<engine::InputField> inputField;
  engine::Handle<engine::Button> btnClaim;
  engine::Handle<engine::Text> textFree;
  engine::Handle<engine::Text> textCrystal;
};
