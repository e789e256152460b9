// Sign-in through the local game services: the platform's name and id adopted, the leaderboard bests
// merged both ways, a failed sign-in, the leaderboard button, achievements for completed quests, and the
// data-folder file kept private and refused when it cannot be trusted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/BattlefieldController.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "liveops/IQuest.h"
#include "liveops/QuestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/gameservices/LocalLeaderboardScreen.h"
#include "services/GameServicesWrapper.h"
#include "tests/data/SaveTestFixture.h"

namespace {

namespace fs = std::filesystem;
using savetest::EventRecorder;

// A quest whose answers are fixed when it is built. Identifier returns a reference to the member,
// so the quest has to outlive whoever holds that reference.
struct Quest : IQuest {
  Quest(bool complete, std::string id) : complete(complete), id(std::move(id)) {}
  bool IsComplete() const override { return complete; }
  const std::string& Identifier() const override { return id; }
  bool complete;
  std::string id;
};

// Each test gets its own LocalGameServices, put into the shared wrapper after the base set-up. The
// fixture keeps a pointer to it too, so a test can read its count of leaderboard screens.
class GameServicesTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    games = std::make_shared<platform::LocalGameServices>();
    Wrapper().SetGameServices(games);
  }
  void TearDown() override {
    // The wrapper and needSaveWhenPause are static and outlive the test, so both are put back
    // before the base tear-down; otherwise a later test could start with this one's services or
    // flag.
    Wrapper().SetGameServices(nullptr);
    BattlefieldController::needSaveWhenPause = false;
    SaveFixture::TearDown();
  }
  static GameServicesWrapper& Wrapper() { return GameServicesWrapper::Instance(); }
  fs::path File() const { return DataDir() / "gameservices.json"; }
  void WriteServices(const nlohmann::json& j) { WriteFile(File(), j.dump()); }
  nlohmann::json ReadServices() const { return nlohmann::json::parse(ReadText(File()), nullptr, false); }
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }
  // The result of a sign-in is looked at only after three steps, so the tests sign in through here
  // instead of calling the wrapper directly.
  void SignIn() {
    Wrapper().SignIn();
    Step(3);
  }

  std::shared_ptr<platform::LocalGameServices> games;
};

TEST_F(GameServicesTest, SignInAdoptsThePlatformPlayerAndMergesTheLeaderboardBests) {
  WriteServices({{"user", {{"name", "Ariadne"}, {"id", "u-77"}}},
                 {"leaderboards", {{GameServicesWrapper::kLeaderboardHellMode, 12}, {GameServicesWrapper::kLeaderboardGodMode, 3}}}});
  // The bests are chosen so that each side wins once: 9 loses to the platform's 12 and 5 beats its
  // 3. A merge that worked in one direction only would fail one of the checks below.
  Record().MapUserRomaingData().SetBestScoreHellMode(9);
  Record().MapUserRomaingData().SetBestScoreOlumpusMode(5);
  // Created before the sign-in so that it catches the rename, and alive to the end of the test, so
  // its count covers the second sign-in too.
  EventRecorder renamed(EventID::UpdatePlayerName);
  SignIn();
  EXPECT_TRUE(Wrapper().IsGameServicesInitialised());
  EXPECT_EQ(Record().DefaultLoginName(), "Ariadne");
  EXPECT_EQ(renamed.params.size(), 1u);
  EXPECT_EQ(Record().AuthToken(), "u-77");
  const auto ids = analytics->Of("user_id", "");
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.back().value, "u-77");
  EXPECT_EQ(analytics->Of("event", "login").size(), 1u);
  EXPECT_TRUE(logs.Has("User logged in successfully. Ariadne"));
  // The platform's 12 nights beat the local 9; the local Olympus best stays above the platform's 3.
  EXPECT_EQ(GameServicesWrapper::BestScoreHellMode(), 12);
  EXPECT_EQ(GameServicesWrapper::BestScoreGodMode(), 5);
  // A new local best reaches the leaderboard; a lower one leaves the platform's best.
  GameServicesWrapper::SetBestScoreGodMode(40);
  GameServicesWrapper::SetBestScoreHellMode(2);
  Step(2);
  EXPECT_EQ(ReadServices()["leaderboards"][GameServicesWrapper::kLeaderboardGodMode], 40);
  EXPECT_EQ(ReadServices()["leaderboards"][GameServicesWrapper::kLeaderboardHellMode], 12);
  struct stat st {};
  // lstat describes the path itself rather than the target of a link, and the mask leaves just the
  // permission bits: 0600 is read and write for the owner and nothing for others.
  ASSERT_EQ(::lstat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Signed in again with the same name: the name is left alone.
  SignIn();
  EXPECT_EQ(renamed.params.size(), 1u);
  // Signed in, the leaderboard button shows the platform's screen: the local one lists the boards.
  Wrapper().ShowLeaderboards();
  EXPECT_EQ(games->leaderboardScreens, 1);
  auto text = [](const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(std::string(platform::LocalLeaderboardScreen::kName) + "/" + path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  };
  const std::string row = "Panel/Rows/Row";
  EXPECT_EQ(text(row + "0/Board"), GameServicesWrapper::kLeaderboardGodMode);
  EXPECT_EQ(text(row + "0/Player"), "Ariadne");
  EXPECT_EQ(text(row + "0/Score"), "40");
  EXPECT_EQ(text(row + "1/Board"), GameServicesWrapper::kLeaderboardHellMode);
  EXPECT_EQ(text(row + "1/Score"), "12");
  EXPECT_EQ(text(row + "2/Board"), "<none>");
  // Shown again: still one screen; its close button closes it.
  Wrapper().ShowLeaderboards();
  Step(1);
  int screens = 0;
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
    screens += root->name == platform::LocalLeaderboardScreen::kName && root->activeSelf() ? 1 : 0;
  EXPECT_EQ(screens, 1);
  engine::GameObject* close = engine::GameObject::Find(std::string(platform::LocalLeaderboardScreen::kName) + "/Panel/Close");
  ASSERT_NE(close, nullptr);
  close->GetComponent<engine::Button>()->onClick.Invoke();
  Step(1);
  EXPECT_EQ(engine::GameObject::Find(platform::LocalLeaderboardScreen::kName), nullptr);
}

TEST_F(GameServicesTest, WithoutAConfiguredUserTheSignInFailsAndTheButtonTriesAgain) {
  auto write = [](const fs::path& file, const std::string& text) { WriteFile(file, text); };
  const struct {
    const char* name;
    std::string text;  // the file; empty: none
    bool link;
  } rows[] = {
      {"no file", "", false},
      {"no user", R"({"leaderboards": {"x": 3}})", false},
      {"an empty id", R"({"user": {"name": "A", "id": ""}})", false},
      {"not JSON", R"({"user":)", false},
      {"a link", R"({"user": {"name": "A", "id": "b"}})", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Clears what the previous row left. The "no file" row needs the path empty, and
    // create_symlink fails when the path already exists. Removing a link leaves its target alone.
    fs::remove(File());
    analytics->calls.clear();
    logs.Clear();
    if (r.link) {
      // The target holds a complete user, so the refusal can come only from the path being a link.
      write(DataDir() / "elsewhere.json", r.text);
      fs::create_symlink(DataDir() / "elsewhere.json", File());
    } else if (!r.text.empty()) {
      write(File(), r.text);
    }
    const std::string name = Record().DefaultLoginName();
    SignIn();
    EXPECT_FALSE(Wrapper().IsGameServicesInitialised());
    EXPECT_TRUE(logs.Has("User login failed."));
    const auto ids = analytics->Of("user_id", "");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].value, "");
    EXPECT_EQ(Record().DefaultLoginName(), name);
    // Cleared again so that the second failure line can come only from the button's own sign-in
    // attempt.
    logs.Clear();
    Wrapper().ShowLeaderboards();
    Step(3);
    // The same games object serves all the rows, so this count has to stay 0 over the whole loop.
    EXPECT_EQ(games->leaderboardScreens, 0);
    EXPECT_TRUE(logs.Has("User login failed.")) << "the button asks for a sign-in";
  }
}

TEST_F(GameServicesTest, ACompletedQuestWithAnIdentifierUnlocksItsAchievement) {
  WriteServices({{"user", {{"name", "Ariadne"}, {"id", "u-77"}}}});
  SignIn();
  // An unlock needs both conditions: the first row is complete and has an identifier, the second
  // is not complete, the third has an empty identifier.
  const struct {
    Quest quest;
    bool unlocks;
  } rows[] = {{{true, "ach_first_win"}, true}, {{false, "ach_hell_10"}, false}, {{true, ""}, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.quest.id);
    // The flag is static, so the true set by the first row would otherwise carry into the second,
    // which expects false.
    BattlefieldController::needSaveWhenPause = false;
    QuestManager().HandleOnComplete(r.quest);
    EXPECT_EQ(BattlefieldController::needSaveWhenPause, r.unlocks);
  }
  Step(2);
  // ElementsAre matches the whole list, so a stored empty id or "ach_hell_10" would fail it.
  EXPECT_THAT(ReadServices()["achievements"], ::testing::ElementsAre("ach_first_win"));
  const auto sent = analytics->Of("event", "unlock_achievement");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.dump(), R"({"achievement_id":"ach_first_win"})");
}

}  // namespace
