#include "tournament/PanelTournament.h"

#include "core/GameSetup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PanelTournament, "PanelTournament");

void PanelTournament::Refresh(bool /*isUpdateYouData*/) {
  if (!gameObject()->activeInHierarchy()) return;
  if (const GameSetup* setup = GameSetup::Instance(); setup && setup->IsInBattle()) return;
  // There is no tournament record to reload and no part to redraw yet.
  ++refreshCount_;
}
