#pragma once
// The developer menu's switches the battle reads. Test builds only: a preference alone never turns one on.
#include "core/GameSetup.h"
#include "engine/io/PlayerPrefs.h"

class BrasswickMiscMenu {
 public:
  static constexpr const char* kImbalanceKey = "Brasswick/Imbalance Mode";
  // Orders cost 1 food and prepare in 0.1 s while on.
  static bool IsImbalanceEnable() {
    GameSetup* setup = GameSetup::Instance();
    return setup && setup->IsTest() && engine::PlayerPrefs::GetInt(kImbalanceKey, 0) > 0;
  }
};
