#pragma once
// One paid order in a castle's spawn queue.
#include <functional>
#include <utility>

#include "battle/units/AllTroopName.h"

class Troop;

struct OrderSpawnData {
  using SpawnCallback = std::function<void(Troop*)>;

  OrderSpawnData(AllTroopName troopName, SpawnCallback spawnOrderCb, int cost, float time, int networkId,
                 float bonusStats)
      : TroopName(troopName), SpawnOrderCb(std::move(spawnOrderCb)), Cost(cost), Time(time), NetworkId(networkId),
        BonusStats(bonusStats) {}

  AllTroopName TroopName;
  SpawnCallback SpawnOrderCb;  // may be empty
  int Cost;                    // food paid, refunded on cancel
  float Time;                  // preparation, seconds
  int NetworkId;
  float BonusStats;
};
