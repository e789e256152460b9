/*
 * Shows the three story texts given to SetInfo and ties the troop input to the dialog's lifetime,
 * off on activation and on again on deactivation.
 */
#include "battle/ui/PopupStageIntro.h"

#include "battle/ui/TroopInputController.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupStageIntro, "PopupStageIntro");

void PopupStageIntro::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textTitle", textTitle);
  v("textHeader", textHeader);
  v("textBody", textBody);
}

void PopupStageIntro::OnActivated() {
  SimplePopUpBase::OnActivated();
  SetTroopInputEnabled(false);
}

void PopupStageIntro::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  SetTroopInputEnabled(true);
}

void PopupStageIntro::SetInfo(const std::string& stageTitle, const std::string& introHeader,
                              const std::string& introBody) {
  if (engine::Text* t = textTitle.Get()) t->SetText(stageTitle);
  if (engine::Text* t = textHeader.Get()) t->SetText(introHeader);
  if (engine::Text* t = textBody.Get()) t->SetText(introBody);
}

// Deactivation switches the input on unconditionally; it does not restore an earlier state. With
// no controller present, nothing happens.
void PopupStageIntro::SetTroopInputEnabled(bool enabled) {
  if (TroopInputController* input = TroopInputController::Instance()) input->SetEnabled(enabled);
}
