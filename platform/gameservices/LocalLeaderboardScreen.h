#pragma once
// The leaderboard screen of the local game services, standing in for the platform's own: one row per
// board holding a score (the board's name, the local user and the score), or a line saying there are
// none yet, and a close button. One screen at a time: showing it again rebuilds it. It belongs to the
// active scene, so a scene change closes it.
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace platform {

class LocalLeaderboardScreen {
 public:
  static constexpr const char* kName = "LocalLeaderboards";
  static constexpr int kSortingOrder = 30000;  // above every game canvas, like the platform's own screen
  static constexpr size_t kMaxRows = 8;

  // Null when no engine is running.
  static engine::GameObject* Show(const std::string& userName, const std::map<std::string, int64_t>& scores);
  static void Close();
};

}  // namespace platform
