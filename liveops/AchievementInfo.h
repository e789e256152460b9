#pragma once
// One authored achievement row: its quest id and its identifier (valid when the identifier is set).
#include <string>

struct AchievementInfo {
  int id = 0;
  std::string identifier;

  bool IsValid() const { return !identifier.empty(); }
};
