#pragma once
// A social network's sign-in as the game drives it: the network's start-up, the app's activation with it,
// and a login asking for read permissions. Every answer comes back on the main thread on a later frame.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SocialLoginResult {
  bool loggedIn = false;  // false: the player cancelled (or no account could be used)
  std::string userId;
  std::vector<std::string> grantedPermissions;
};

class ISocialLogin {
 public:
  virtual ~ISocialLogin() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the network; `done` runs once it has tried (IsInitialized tells how it went).
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> done) = 0;
};

}  // namespace platform
