// The social login: the app activated with the network once, starting it first when needed; a login that
// asks for the two read permissions in order and only logs its outcome; the local network's account file
// (missing, declining a permission, refused) and that it writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/social/LocalSocialLogin.h"
#include "services/SocialLoginManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::LocalSocialLogin;
using ::testing::ElementsAre;

class SocialLoginTest : public servicestest::ServicesFixture {
 protected:
  void TearDown() override {
    SocialLoginManager::Uninstall();
    ServicesFixture::TearDown();
  }
  void Frames(int n) { engine_->StepFrames(n); }
  void WriteAccount(const std::string& text) { std::ofstream(data / LocalSocialLogin::kFileName) << text; }
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(SocialLoginTest, TheAppIsActivatedOnceAfterTheNetworkStarted) {
  auto network = std::make_shared<LocalSocialLogin>();
  auto manager = std::make_shared<SocialLoginManager>(network);
  manager->Awake();
  EXPECT_EQ(network->initCalls, 1);
  EXPECT_EQ(network->activations, 0) << "not before the network answers";
  Frames(2);
  EXPECT_TRUE(manager->IsActived());
  EXPECT_EQ(network->activations, 1);
  // Woken again, or a second manager on the started network: no second start; a new manager activates once.
  manager->Awake();
  auto second = std::make_shared<SocialLoginManager>(network);
  second->Awake();
  second->Awake();
  Frames(2);
  EXPECT_EQ(network->initCalls, 1);
  EXPECT_EQ(network->activations, 2);
  // A manager gone before the network answers is not called.
  auto fresh = std::make_shared<LocalSocialLogin>();
  std::make_shared<SocialLoginManager>(fresh)->Awake();
  Frames(2);
  EXPECT_EQ(fresh->activations, 0);
}

TEST_F(SocialLoginTest, ALoginAsksForTheReadPermissionsAndOnlyLogsTheOutcome) {
  struct Row {
    const char* name;
    const char* account;  // the data folder's file; null: none
    bool loggedIn;
    std::vector<std::string> granted;
  };
  const Row rows[] = {
      {"no account", nullptr, false, {}},
      {"an account", R"({"user": {"id": "fb-1234"}})", true, {"public_profile", "email"}},
      {"email declined", R"({"user": {"id": "fb-1234"}, "declined": ["email"]})", true, {"public_profile"}},
      {"no id", R"({"user": {"name": "Ann"}})", false, {}},
      {"malformed", R"({"user": )", false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove(data / LocalSocialLogin::kFileName);
    if (r.account) WriteAccount(r.account);
    const std::vector<std::string> before = Folder();
    logs.clear();
    auto network = std::make_shared<LocalSocialLogin>();
    auto manager = std::make_shared<SocialLoginManager>(network);
    SocialLoginManager::Install(manager);
    manager->Awake();
    Frames(2);
    SocialLoginManager::Current()->Login();
    ASSERT_EQ(network->loginRequests.size(), 1u);
    EXPECT_THAT(network->loginRequests[0], ElementsAre("public_profile", "email"));
    Frames(2);
    EXPECT_EQ(Logged(engine::LogLevel::Error, "[Login] User cancelled login"), !r.loggedIn) << AllLogs();
    EXPECT_EQ(Logged(engine::LogLevel::Info, "[Login] Social user id: fb-1234"), r.loggedIn) << AllLogs();
    for (const char* p : {"public_profile", "email"}) {
      const bool granted = std::find(r.granted.begin(), r.granted.end(), p) != r.granted.end();
      EXPECT_EQ(Logged(engine::LogLevel::Info, std::string("[Login] Granted permission: ") + p), granted) << p;
    }
    EXPECT_EQ(Folder(), before) << "nothing written";
  }
  // A linked account file is not followed.
  fs::remove(data / LocalSocialLogin::kFileName);
  const fs::path elsewhere = data / "elsewhere.json";
  std::ofstream(elsewhere) << R"({"user": {"id": "fb-1234"}})";
  fs::create_symlink(elsewhere, data / LocalSocialLogin::kFileName);
  logs.clear();
  auto network = std::make_shared<LocalSocialLogin>();
  SocialLoginManager manager(network);
  network->Init({});
  Frames(2);
  manager.Login();
  Frames(2);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "[Login] User cancelled login")) << AllLogs();
  // Without a network the manager says so.
  logs.clear();
  SocialLoginManager none;
  none.Awake();
  none.Login();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[Login] Social sign-in is not available"));
}

}  // namespace
