/*
 * Lets the player choose the army state with three buttons and open the pause dialog. Awake wires
 * the pause button and remembers each strategy button's own sprite; Start launches a routine that
 * waits for SetTargetTeam and only then binds the strategy buttons. The selected state is not
 * stored here: a press sets it on the team manager, and the buttons are redrawn from what the team
 * then reports.
 */
#include "battle/ui/CommandButtonGroup.h"

#include "battle/managers/TeamManager.h"
#include "core/screens/BattleSceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(CommandButtonGroup, "CommandButtonGroup");

namespace {
engine::Image* ImageOf(engine::Button* b) { return b ? b->GetComponent<engine::Image>() : nullptr; }
}  // namespace

void CommandButtonGroup::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("pauseButton", pauseButton);
  v("strategyButton0", strategyButtons[0]);
  v("strategyButton1", strategyButtons[1]);
  v("strategyButton2", strategyButtons[2]);
  v("buttonMaskOn0", buttonMaskOn[0]);
  v("buttonMaskOn1", buttonMaskOn[1]);
  v("buttonMaskOn2", buttonMaskOn[2]);
}

void CommandButtonGroup::Awake() {
  if (engine::Button* b = pauseButton.Get()) {
    b->onClick.AddListener([] {
      if (BattleSceneManager* m = BattleSceneManager::Instance()) m->ShowPanel(PanelType::PopupPause);
    });
  }
  // The sprites have to be read before RefreshButton first puts an "on" sprite in place, or a
  // button's unselected look would be lost.
  for (size_t i = 0; i < strategyButtons.size(); ++i) {
    engine::Image* image = ImageOf(strategyButtons[i].Get());
    buttonMaskOff[i] = image ? image->spritePath() : std::string();
  }
}

void CommandButtonGroup::Start() { StartCoroutine(BindWhenTeamSet()); }

TeamManager* CommandButtonGroup::TargetTeam() const { return targetTeam_.Get(); }
void CommandButtonGroup::SetTargetTeam(TeamManager* team) { targetTeam_ = team; }

ArmyState CommandButtonGroup::CurrentArmyState() const {
  const TeamManager* team = targetTeam_.Get();
  return team ? team->CurrentArmyState() : ArmyState::Defense;
}

engine::Routine CommandButtonGroup::BindWhenTeamSet() {
  co_await engine::WaitUntil([this] { return static_cast<bool>(targetTeam_); });
  for (size_t i = 0; i < strategyButtons.size(); ++i) {
    RefreshButton(static_cast<int>(i));
    engine::Button* b = strategyButtons[i].Get();
    if (!b) continue;
    // The team is read at the moment of the press, so a team set later is served by the same
    // listener without binding again.
    b->onClick.AddListener([self = engine::Handle<CommandButtonGroup>(this), i] {
      CommandButtonGroup* group = self.Get();
      TeamManager* team = group ? group->targetTeam_.Get() : nullptr;
      if (!team) return;
      // The button's place in the array is the ArmyState value, so button 2 sets Attack. All three
      // are redrawn afterwards because the button selected before must lose its "on" sprite.
      team->SetArmyState(static_cast<ArmyState>(i), true);
      for (int k = 0; k < 3; ++k) group->RefreshButton(k);
    });
  }
}

// Invokes the button's own click event, so a press from code sets the state and redraws the
// buttons just as a real one does. The index must be 0 to 2.
void CommandButtonGroup::Press(int index) {
  if (!targetTeam_) return;
  if (engine::Button* b = strategyButtons[static_cast<size_t>(index)].Get()) b->onClick.Invoke();
}

void CommandButtonGroup::OnClickAttackBtn() { Press(static_cast<int>(ArmyState::Attack)); }
void CommandButtonGroup::OnClickDefenseBtn() { Press(static_cast<int>(ArmyState::Defense)); }

void CommandButtonGroup::RefreshButton(int index) {
  if (index < 0 || index > 2) return;
  const TeamManager* team = targetTeam_.Get();
  // Without a team no index matches, and the button gets its own sprite back.
  const bool on = team && static_cast<int>(team->CurrentArmyState()) == index;
  engine::Image* image = ImageOf(strategyButtons[static_cast<size_t>(index)].Get());
  if (!image) return;
  const std::string& sprite = on ? buttonMaskOn[static_cast<size_t>(index)] : buttonMaskOff[static_cast<size_t>(index)];
  image->SetSprite(sprite);
}
