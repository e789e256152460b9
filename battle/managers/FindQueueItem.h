#pragma once
// One queued target search; equal when all four fields are equal.
#include "battle/managers/FindSorting.h"
#include "battle/managers/FindTeamFilt.h"
#include "engine/core/Math.h"

struct FindQueueItem {
  engine::Vector3 position;
  FindTeamFilt filtTeam = FindTeamFilt::Any;
  FindSorting sorting = FindSorting::None;
  int limitAmount = 0;

  bool operator==(const FindQueueItem& o) const {
    return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
           filtTeam == o.filtTeam && sorting == o.sorting && limitAmount == o.limitAmount;
  }
};
