#include "abilities/SpecialArtifact.h"

#include "battle/units/Troop.h"

std::vector<DeadTroopRecord>& SpecialArtifact::Records() {
  static auto* records = new std::vector<DeadTroopRecord>();
  return *records;
}

int& SpecialArtifact::Charge() {
  static int charge = 0;
  return charge;
}

void SpecialArtifact::Init() {
  Records().clear();
  Charge() = 0;
}

void SpecialArtifact::NotifyDeadTroop(Troop* troop, float deadTime, int teamIndex) {
  if (!troop) return;
  Records().push_back({teamIndex, troop->TroopName(), troop->unitType, troop->Position(), deadTime,
                       troop->NetworkId(), troop->BonusStats()});
}

const std::vector<DeadTroopRecord>& SpecialArtifact::DeadTroops() { return Records(); }
int SpecialArtifact::KillCharge() { return Charge(); }
