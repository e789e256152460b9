#pragma once
// The social sign-in kept on this machine (no social network exists here). The network always starts; a
// login succeeds only when the data folder's "sociallogin.json" names an account,
//   {"user": {"id": "..."}, "declined": ["email"]}
// and grants every asked permission the file does not decline; without the file the player cancelled.
// It reads the file at each login, writes nothing, and records what it was asked. Answers come on the
// next frame through the service pump. Keep it in a shared_ptr.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ServicePump.h"
#include "platform/social/ISocialLogin.h"

namespace platform {

class LocalSocialLogin : public ISocialLogin,
                         public PumpedService,
                         public std::enable_shared_from_this<LocalSocialLogin> {
 public:
  static constexpr const char* kFileName = "sociallogin.json";
  static constexpr size_t kMaxText = 128;
  static constexpr size_t kMaxDeclined = 32;

  // An empty path means the data folder's file at the time of the login.
  explicit LocalSocialLogin(std::filesystem::path file = {});

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override { ++activations; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> done) override;
  void Pump(double now) override;

  // What it was asked.
  int initCalls = 0;
  int activations = 0;
  std::vector<std::vector<std::string>> loginRequests;

 private:
  std::filesystem::path File() const;
  SocialLoginResult Answer(const std::vector<std::string>& permissions) const;
  void Later(std::function<void()> fn);

  std::filesystem::path file_;
  bool initialized_ = false;
  DeferredCalls later_;
};

}  // namespace platform
