#pragma once
// The row of spawn buttons with the food and population counters and the battle count-down. Once its
// team is set it makes one button per player troop (shown only for troops the save has unlocked and the
// stage does not lock) from the hidden prototype, and keeps them in step with the castle's food and
// spawn queue every frame until the castle is gone.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class SpawnButton;
class TeamManager;
class TimeRemainUI;

class SpawnUIGroup : public engine::Behaviour {
 public:
  static constexpr int kTroopCount = 6;  // Hunter 0 .. Cyclops 5
  static constexpr const char* kDemeterTag = "EQUIPED_DEMETER";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  TeamManager* TargetTeam() const;
  void SetTargetTeam(TeamManager* team);
  // The button of troop index i (0..5), or null when there is none.
  SpawnButton* Button(int troopIndex) const;
  // Whether button i is shown.
  bool IsShown(int troopIndex) const;

  // Scene values.
  engine::Handle<SpawnButton> prototypeButton;  // hidden; cloned per troop
  engine::Handle<engine::Text> textFoods;
  engine::Handle<engine::Text> textPopulations;
  engine::Handle<TimeRemainUI> timeRemainUI;
  std::vector<std::string> charsAvatar;  // portraits by troop index
  bool isTournament = false;

 private:
  engine::Routine Run();
  void MakeButtons();
  void Refresh();
  // The cost the button's troop is charged now.
  static int EffectiveCost(const SpawnButton& button, int configCost);

  engine::Handle<TeamManager> targetTeam_;
  std::vector<engine::Handle<SpawnButton>> spawnButtons_;  // by troop index
  std::vector<std::string> templateNames_;                 // by troop index
  std::vector<bool> shown_;
  // The values the labels were last written with (refreshed every frame, written on a change).
  int foodsShown_ = INT_MIN, populationShown_ = INT_MIN, populationLimitShown_ = INT_MIN;
};
