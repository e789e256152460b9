/*
 * Starts a social network SDK, activates the app with it and requests sign-in. Awake reaches
 * ActivateOnce directly or through the SDK's Init callback, while Login neither waits for that nor
 * checks it.
 */
#include "services/SocialLoginManager.h"

#include "core/Log.h"

SocialLoginManager::SocialLoginManager(std::shared_ptr<platform::ISocialLogin> sdk) : sdk_(std::move(sdk)) {}

void SocialLoginManager::ActivateOnce() {
  // The flag is set before ActivateApp runs, so a nested or later call stops here.
  if (isActived || !sdk_) return;
  isActived = true;
  sdk_->ActivateApp();
}

void SocialLoginManager::Awake() {
  if (!sdk_) return;
  if (sdk_->IsInitialized()) {
    ActivateOnce();
    return;
  }
  // The manager may be replaced before the network answers.
  std::weak_ptr<SocialLoginManager> self = weak_from_this();
  sdk_->Init([self] {
    std::shared_ptr<SocialLoginManager> s = self.lock();
    if (!s || !s->sdk_) return;
    // Init's callback carries no result, so the SDK is asked again whether it started.
    if (s->sdk_->IsInitialized()) {
      s->ActivateOnce();
    } else {
      Log::Error("[Login] Failed to initialize the social network");
    }
  });
}

void SocialLoginManager::Login() {
  if (!sdk_) {
    Log::Warning("[Login] Social sign-in is not available");
    return;
  }
  sdk_->LogInWithReadPermissions(perms, [](const platform::SocialLoginResult& result) {
    if (!result.loggedIn) {
      Log::Error("[Login] User cancelled login");
      return;
    }
    Log::Info("[Login] Social user id: " + result.userId);
    for (const std::string& permission : result.grantedPermissions) Log::Info("[Login] Granted permission: " + permission);
  });
}
