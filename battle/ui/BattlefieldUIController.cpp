/*
 * Exposes the battle screen's scene references to field loading and passes the served team on to
 * the spawn and command groups.
 */
#include "battle/ui/BattlefieldUIController.h"

#include "battle/ui/CommandButtonGroup.h"
#include "battle/ui/SpawnUIGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(BattlefieldUIController, "BattlefieldUIController");

void BattlefieldUIController::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("spawnUIGroup", spawnUIGroup);
  v("commandGroup", commandGroup);
  v("overlayObj", overlayObj);
  v("textPickedGolds", textPickedGolds);
}

// A group whose handle is empty is skipped, so the other one still receives the team.
void BattlefieldUIController::SetTargetTeam(TeamManager* team) {
  if (SpawnUIGroup* g = spawnUIGroup.Get()) g->SetTargetTeam(team);
  if (CommandButtonGroup* g = commandGroup.Get()) g->SetTargetTeam(team);
}
