#include "tournament/TourV2Tracking.h"

#include <algorithm>
#include <cctype>

#include "core/Log.h"

void TourV2Tracking::LogUseMagicbook(MagicBookType type) {
  std::string name = "use-magicbook-" + MagicBookTypeName(type);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Bounded: one entry per book use in a match.
  if (events_.size() < 256) events_.push_back(name);
  Log::Info("[Tournament] " + name);
}
