#pragma once
// Sign-in with a social network. The interim manager has no network to use and says so. May be absent
// (callers check Current()).
#include "services/OptionalService.h"

class SocialLoginManager : public OptionalService<SocialLoginManager> {
 public:
  virtual ~SocialLoginManager() = default;
  virtual void Login();
};
