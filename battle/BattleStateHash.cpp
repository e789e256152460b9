/*
 * Folds a battle's state into one 64-bit number by feeding fixed-width values to a running hash.
 * Order matters: the unit count and units come first, then both army states, then the random
 * stream. Adding, dropping or moving a field therefore makes new hashes incomparable with stored
 * ones.
 */
#include "battle/BattleStateHash.h"

#include <cstdio>

#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/units/DeadDeer.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopHunter.h"
#include "engine/core/Random.h"

// Xor comes before the multiplication, as FNV-1a requires. Values are hashed as they lie in
// memory, so byte order is part of the result.
void BattleStateHash::Fnv::Bytes(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    value_ ^= p[i];
    value_ *= 0x100000001b3ull;
  }
}

namespace {

// These numbers enter the hash; renumbering them changes it.
enum class Kind : int32_t { Unit = 0, Troop = 1, Castle = 2, DeadDeer = 3 };

void AddUnit(BattleStateHash::Fnv& h, Unit* u) {
  const auto* troop = dynamic_cast<Troop*>(u);
  const auto* castle = dynamic_cast<Castle*>(u);
  const Kind kind = troop ? Kind::Troop : castle ? Kind::Castle : dynamic_cast<DeadDeer*>(u) ? Kind::DeadDeer : Kind::Unit;
  h.I32(static_cast<int32_t>(kind));
  h.I32(u->TeamIndex());
  const engine::Vector3 p = u->Position();
  h.F32(p.x);
  h.F32(p.y);
  h.F32(p.z);
  h.F32(u->RuntimeBattleStats().hitPoint);
  if (troop) {
    h.I32(static_cast<int32_t>(troop->TroopName()));
    h.I32(static_cast<int32_t>(troop->CurrentState()));
    h.I32(static_cast<int32_t>(troop->CurrentBehaviour()));
    if (const auto* hunter = dynamic_cast<const TroopHunter*>(troop)) h.F32(hunter->HoldingFoods());
  }
  if (castle) {
    h.I32(castle->ManufacturedFoods());
    h.I32(castle->PopulationCount());
    h.I32(castle->IsSpawning() ? 1 : 0);
    // The queue's length goes in before its entries, so entries cannot be mistaken for the next
    // unit's fields.
    h.U64(castle->SpawnOrder().size());
    for (const OrderSpawnData& o : castle->SpawnOrder()) {
      h.I32(static_cast<int32_t>(o.TroopName));
      h.I32(o.Cost);
      h.F32(o.Time);
      h.F32(castle->SpawnOrderPreps(o.TroopName));
    }
  }
}

}  // namespace

uint64_t BattleStateHash::Compute(UnitManager* manager) {
  Fnv h;
  if (manager) {
    const std::vector<Unit*> units = manager->GetAllUnitActive();
    h.U64(units.size());
    for (Unit* u : units) AddUnit(h, u);
  } else {
    // A missing manager hashes like one with no active units.
    h.U64(0);
  }
  for (int team : {BattlefieldController::PLAYER_TEAM, BattlefieldController::BOT_TEAM}) {
    const TeamManager* side = BattlefieldController::GetTeamManager(team);
    // A missing side gives -1 in place of a state.
    h.I32(side ? static_cast<int32_t>(side->CurrentArmyState()) : -1);
  }
  // Including the stream's state exposes an extra or missing draw before it shows in any unit.
  for (uint64_t word : engine::Random::Simulation().GetState().s) h.U64(word);
  return h.Value();
}

uint64_t BattleStateHash::Compute() { return Compute(UnitManager::Instance()); }

std::string BattleStateHash::ToHex(uint64_t hash) {
  // Sixteen digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
