#pragma once
// The achievement table, the resource "AchievementData": {"achievements": [{"id": 0, "identifier": "..."}, ...]}.
// Rows that do not read are skipped and logged; a missing asset is an empty table.
#include <string_view>
#include <vector>

#include "liveops/AchievementInfo.h"

class AchievementAsset {
 public:
  // Through the cached resource loader.
  static AchievementAsset Load();

  // The first row with exactly this identifier; an empty row when there is none.
  AchievementInfo GetAchievement(std::string_view identifier) const;
  const std::vector<AchievementInfo>& Achievements() const { return achievements; }

  std::vector<AchievementInfo> achievements;
};
