#pragma once
// The full-set book of the player's side, as far as the battle needs it now: the record of the troops
// that died in this battle and the per-battle reset. The book's button, charge and effects come with the
// abilities subsystem.
#include <string>
#include <vector>

#include "battle/units/AllTroopName.h"
#include "battle/units/UnitType.h"
#include "engine/core/Math.h"

class Troop;

struct DeadTroopRecord {
  int teamIndex = 0;
  AllTroopName troopName = AllTroopName::Hunter;
  UnitType unitType = UnitType::None;
  engine::Vector3 position;
  float deadTime = 0;  // battle-clock seconds
  int networkId = 0;
  float bonusStats = 0;
};

class SpecialArtifact {
 public:
  // Sets up the book for a new battle: no dead troops recorded, no kill charge.
  static void Init();
  // Appends the troop's record; never fails.
  static void NotifyDeadTroop(Troop* troop, float deadTime, int teamIndex);
  static const std::vector<DeadTroopRecord>& DeadTroops();
  static int KillCharge();

 private:
  static std::vector<DeadTroopRecord>& Records();
  static int& Charge();
};
