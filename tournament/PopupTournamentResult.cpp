/*
 * Fills the result dialog from the data it is handed and leads from its button, through the
 * advertisement step, back to the menu scene.
 */
#include "tournament/PopupTournamentResult.h"

#include "battle/ui/PopupAds.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/PanelController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "platform/localisation/TextCase.h"

ENGINE_REGISTER_COMPONENT(PopupTournamentResult, "PopupTournamentResult");

namespace {
void GoToMenu() {
  if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(0.0f, false);
  engine::SceneManager::LoadScene(SceneNameConstants::Menu);
}
}  // namespace

void PopupTournamentResult::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textContent", textContent);
  v("textElo", textElo);
  v("buttonContinues", buttonContinues);
}

void PopupTournamentResult::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The listener keeps a handle instead of `this`, so a click that arrives after the dialog is
  // gone does nothing.
  if (engine::Button* b = buttonContinues.Get())
    b->onClick.AddListener([self = engine::Handle<PopupTournamentResult>(this)] {
      if (PopupTournamentResult* p = self.Get()) p->OnContinue();
    });
}

void PopupTournamentResult::SetData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing; the dialog then
  // keeps its earlier data and texts.
  const auto* d = std::any_cast<PopupTournamentResultData>(&data);
  if (!d) {
    Log::Error("[Tournament] SetData without PopupTournamentResultData");
    return;
  }
  Data = *d;
  // Whatever is neither a win nor a draw reads as a defeat.
  const char* term = Data.type == TournamentResultType::Win    ? "ui/win"
                     : Data.type == TournamentResultType::Draw ? "ui/draw_msg"
                                                               : "ui/defeat_msg";
  if (engine::Text* t = textContent.Get()) t->SetText(platform::UpperText(GameLocalize::GetText(term)));
  if (engine::Text* t = textElo.Get()) t->SetText(std::to_string(Data.point));
}

void PopupTournamentResult::OnContinue() {
  Close();
  // GoToMenu is a free function that holds nothing of the dialog, which has already been told to
  // close.
  PopupAds::InterstitialStep("tournament", false, GoToMenu);
}
