#pragma once
// Game services kept on this machine: the local user, the leaderboard bests and the unlocked
// achievements live in a file of the data folder ("gameservices.json", written atomically, owner only,
// never through a link). Sign-in works only when the file names a user:
//   {"user": {"name": "...", "id": "..."}, "leaderboards": {"<name>": 12}, "achievements": ["<id>"]}
// A report keeps the better score. The leaderboard screen is the local one (LocalLeaderboardScreen),
// listing the boards of the file; each showing is counted. Answers come on the next frame through the
// service pump. Keep it in a shared_ptr.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ServicePump.h"
#include "platform/gameservices/IGameServices.h"

namespace platform {

class LocalGameServices : public IGameServices,
                          public PumpedService,
                          public std::enable_shared_from_this<LocalGameServices> {
 public:
  static constexpr const char* kFileName = "gameservices.json";
  static constexpr size_t kMaxEntries = 256;
  static constexpr size_t kMaxText = 128;

  // An empty path means the data folder's file at the time of the call.
  explicit LocalGameServices(std::filesystem::path file = {});

  bool IsInitialised() const override { return signedIn_; }
  void Start(std::function<void(bool)> done) override;
  std::optional<GameServicesUser> LocalUser() const override;
  void ReportScore(const std::string& leaderboard, int64_t score, std::function<void(bool)> done) override;
  void LoadScore(const std::string& leaderboard, std::function<void(std::optional<int64_t>)> done) override;
  void UnlockAchievement(const std::string& id, std::function<void(bool)> done) override;
  void ShowLeaderboards() override;
  void Pump(double now) override;

  int leaderboardScreens = 0;
  const std::map<std::string, int64_t>& Scores() const { return scores_; }
  const std::set<std::string>& Achievements() const { return achievements_; }

 private:
  std::filesystem::path File() const;
  bool Read();
  bool Write() const;
  void Later(std::function<void()> fn);

  std::filesystem::path file_;
  bool signedIn_ = false;
  std::optional<GameServicesUser> user_;
  std::map<std::string, int64_t> scores_;
  std::set<std::string> achievements_;
  DeferredCalls later_;
};

}  // namespace platform
