#pragma once
// The gift-code entry inside the settings dialog: the player types a code and claims it from the game
// server; the rewards of a valid code are granted and listed, any other answer tells that the code is
// not valid.
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class PanelGiftCode : public engine::Behaviour {
 public:
  static constexpr const char* kSource = "gift_code";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  void Open();
  void Close();
  void OnClickClaim();
  // The claim's answer; `items` is set only for a valid code.
  static void HandleClaim(bool success, const std::vector<BaseItem>* items);

  engine::Handle<engine::InputField> inputField;
  engine::Handle<engine::Button> buttonClaim;
  engine::Handle<engine::Button> buttonBack;
};
