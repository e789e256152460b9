#pragma once
// The tournament's own analytics events, as far as the battle feeds them: each is logged now; sending
// them to the analytics service comes with the tournament.
#include <string>
#include <vector>

#include "abilities/MagicBookType.h"

class TourV2Tracking {
 public:
  static void LogUseMagicbook(MagicBookType type);
  static const std::vector<std::string>& Events() { return events_; }
  static void Clear() { events_.clear(); }

 private:
  static inline std::vector<std::string> events_;
};
