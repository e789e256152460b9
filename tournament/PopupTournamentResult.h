#pragma once
// The dialog that closes a tournament battle: the result and the rating change, and the way back to the
// menu. (The bet rooms, chest drops and weekly rank of the tournament are not built yet.)
#include <any>

#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tournament/PopupTournamentResultData.h"

class PopupTournamentResult : public SimplePopUpBase<PopupTournamentResult> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  // Takes a PopupTournamentResultData.
  void SetData(const std::any& data) override;
  void OnContinue();

  PopupTournamentResultData Data;
  engine::Handle<engine::Text> textContent;
  engine::Handle<engine::Text> textElo;
  engine::Handle<engine::Button> buttonContinues;
};
