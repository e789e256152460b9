#pragma once
// The tournament menu, shown and hidden by the panel controller. Its parts (rules, ranks, reward, match
// search) are not built yet; Refresh keeps the rule of when it may redraw.
#include "engine/core/Component.h"

class PanelTournament : public engine::Behaviour {
 public:
  // Nothing while the panel is not shown or a battle runs; otherwise redraws (reloading the player's
  // tournament record first when asked).
  void Refresh(bool isUpdateYouData);
  // How often a refresh got past its guard.
  int RefreshCount() const { return refreshCount_; }

 private:
  int refreshCount_ = 0;
};
