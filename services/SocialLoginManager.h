#pragma once
// Sign-in with a social network, asked for when a reward grants the social login item. It activates the
// app with the network once (starting the network first when needed) and only logs the login's outcome:
// nothing in the game reads it, it grants and stores nothing. Installed by the app; may be absent
// (callers check Current()). Without a network it says so.
#include <memory>
#include <string>
#include <vector>

#include "platform/social/ISocialLogin.h"
#include "services/OptionalService.h"

class SocialLoginManager : public OptionalService<SocialLoginManager>,
                           public std::enable_shared_from_this<SocialLoginManager> {
 public:
  explicit SocialLoginManager(std::shared_ptr<platform::ISocialLogin> sdk = {});
  virtual ~SocialLoginManager() = default;

  // The manager's start: activates the app with a started network, or starts it and activates once it
  // reports itself started (an error is logged otherwise). The app is activated once per manager.
  void Awake();
  // Logs in with `perms`; the outcome is logged.
  virtual void Login();

  const std::vector<std::string> perms{"public_profile", "email"};  // the read permissions, in this order
  bool IsActived() const { return isActived; }

 private:
  void ActivateOnce();

  std::shared_ptr<platform::ISocialLogin> sdk_;
  bool isActived = false;  // the app was activated with the network
};
