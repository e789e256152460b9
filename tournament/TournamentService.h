#pragma once
// The tournament's server side as far as start-up touches it: the maintenance mark the time sync stores.
#include <cstdint>

class TournamentService {
 public:
  static inline int64_t TimeMaintainance = 0;  // Unix seconds
};
