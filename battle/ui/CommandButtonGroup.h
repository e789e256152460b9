#pragma once
// The three army-state buttons (Entrench, Defense, Attack) and the pause button. The selected state's
// button shows its "on" sprite; the others keep their own.
#include <array>
#include <string>

#include "battle/managers/ArmyState.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}
class TeamManager;

class CommandButtonGroup : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // The army state of the target team; Defense without one.
  ArmyState CurrentArmyState() const;
  // Presses the Attack (2) / Defense (1) button when a team is set.
  void OnClickAttackBtn();
  void OnClickDefenseBtn();
  void RefreshButton(int index);

  TeamManager* TargetTeam() const;
  void SetTargetTeam(TeamManager* team);
  const std::string& MaskOff(int index) const { return buttonMaskOff[static_cast<size_t>(index)]; }

  // Scene values.
  engine::Handle<engine::Button> pauseButton;
  std::array<engine::Handle<engine::Button>, 3> strategyButtons;  // by ArmyState
  std::array<std::string, 3> buttonMaskOn;                        // sprites of the selected state

 private:
  engine::Routine BindWhenTeamSet();
  void Press(int index);

  std::array<std::string, 3> buttonMaskOff;  // each button's own sprite
  engine::Handle<TeamManager> targetTeam_;
};
