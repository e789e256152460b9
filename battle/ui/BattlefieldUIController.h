#pragma once
// The battle screen as the battlefield controller reaches it: the spawn and command groups, the cover
// shown for a moment before the stage intro, and the Olympus coin counter. It sits on the battle main
// menu's root, so it exists once the battle's menu manager has opened that menu.
#include "core/UnloadableSingleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CommandButtonGroup;
class SpawnUIGroup;
class TeamManager;

class BattlefieldUIController : public UnloadableSingleton<BattlefieldUIController> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Gives both groups the side they serve (the player's team manager).
  void SetTargetTeam(TeamManager* team);

  SpawnUIGroup* SpawnGroup() const { return spawnUIGroup.Get(); }
  CommandButtonGroup* CommandGroup() const { return commandGroup.Get(); }

  // Scene values.
  engine::Handle<SpawnUIGroup> spawnUIGroup;
  engine::Handle<CommandButtonGroup> commandGroup;
  engine::Handle<engine::GameObject> overlayObj;
  engine::Handle<engine::Text> textPickedGolds;
};
