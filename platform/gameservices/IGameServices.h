#pragma once
// The platform's game services as the game drives them: sign-in with its outcome, the signed-in local
// user, scores on named leaderboards, achievements by id and the leaderboard screen. Every answer comes
// back on the main thread on a later frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct GameServicesUser {
  std::string name;
  std::string id;
};

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // Signed in.
  virtual bool IsInitialised() const = 0;
  // Signs in; `done` hears whether it worked.
  virtual void Start(std::function<void(bool signedIn)> done) = 0;
  virtual std::optional<GameServicesUser> LocalUser() const = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t score, std::function<void(bool ok)> done) = 0;
  // The local user's score on the leaderboard; none when there is none or it could not be read.
  virtual void LoadScore(const std::string& leaderboard, std::function<void(std::optional<int64_t>)> done) = 0;
  virtual void UnlockAchievement(const std::string& id, std::function<void(bool ok)> done) = 0;
  virtual void ShowLeaderboards() = 0;
};

}  // namespace platform
