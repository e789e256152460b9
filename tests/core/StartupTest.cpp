// The root object's start-up: one step per frame, what each step starts, the user properties, the
// ad-completion counter, the loading hooks and the clean-up when the scene ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

#include "core/EventDispatcher.h"
#include "core/screens/PanelController.h"
#include "data/AutoSaveData.h"
#include "data/DataUtility.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/analytics/FakeAttribution.h"
#include "services/AdsCallbackData.h"
#include "services/AppFramework.h"
#include "services/analytics/AttributionAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "services/server/GameClient.h"
#include "services/server/GameClientService.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tests/core/CoreTestFixture.h"
#include "tournament/ServerFake.h"
#include "tournament/TournamentService.h"

namespace {

using coretest::CoreFixture;
using ::testing::ElementsAre;

// Installs two fakes into process-wide services before any root object exists, so the calls made
// during start-up land in lists the tests can read. Saved data, the save stack and the remote
// configuration are also shared between tests, hence the same resets on both sides of each test.
class StartupTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    DataUtility::Unload();
    AutoSaveData::ClearStack();
    GameRemoteConfig::Instance().Reset();
    analytics = std::make_shared<platform::FakeAnalytics>();
    GameAnalytics::Instance().SetService(analytics);
    attribution = std::make_shared<platform::FakeAttribution>();
    AttributionAnalytics::SetService(attribution);
    // Release-like settings: logging off (so analytics are not test analytics), addresses ending in "/".
    nlohmann::json settings = coretest::FixtureSettings();
    settings["showLog"] = false;
    // Iterates by reference, so each address is changed inside the JSON object before
    // WriteSettings stores it.
    for (auto& url : settings["serverUrlProductions"]) url = url.get<std::string>() + "/";
    WriteSettings(settings);
  }
  // Makes the root and, on an object of its own, the attribution component that the start-up is
  // expected to initialise. No frame runs in here, so a test still sees the state before the first
  // step. Logging is switched on last, because the settings written in SetUp have it off.
  GameSetup* MakeRoot() {
    GameSetup* setup = MakeSetup();
    engine::GameObject::Create("AttributionAnalytics")->AddComponent<AttributionAnalytics>();
    Log::SetMode(true);  // these tests read the log
    return setup;
  }
  void TearDown() override {
    CoreFixture::TearDown();
    // The services are singletons and would otherwise carry this test's fakes into the next one.
    // The fixture's own pointers keep both fakes alive until the fixture itself is destroyed.
    GameAnalytics::Instance().SetService(nullptr);
    AttributionAnalytics::SetService(nullptr);
    DataUtility::Unload();
    AutoSaveData::ClearStack();
    GameRemoteConfig::Instance().Reset();
  }
  // Keeps the order in which the calls were made, and any repeats, so a test can check the
  // sequence as well as the set of names.
  std::vector<std::string> UserProperties() const {
    std::vector<std::string> names;
    for (auto& c : analytics->calls)
      if (c.kind == "user_property") names.push_back(c.name);
    return names;
  }
  std::shared_ptr<platform::FakeAnalytics> analytics;
  std::shared_ptr<platform::FakeAttribution> attribution;
};

TEST_F(StartupTest, StepsRunOnePerFrame) {
  GameSetup* setup = MakeRoot();
  EXPECT_EQ(setup->StartupStep(), -1);
  for (int frame = 1; frame <= 7; ++frame) {
    Step();
    // The first frame runs step 0, so the step trails the frame by one: frame 1 gives 0 and frame
    // 6 gives 5. Frame 7 would give 6, but 5 is the last step and the value stays there.
    EXPECT_EQ(setup->StartupStep(), std::min(frame - 1, 5)) << "frame " << frame;
  }
}

TEST_F(StartupTest, StepZeroReadsTheSaveAndWritesItsTwoLinesWhateverTheLogSwitch) {
  MakeRoot();
  // MakeRoot has just turned logging on. It goes off again before the first frame, so the two
  // lines below can only appear if they bypass the switch.
  Log::SetMode(false);
  Step();
  EXPECT_FALSE(DataUtility::IsDataNull());
  EXPECT_TRUE(logs.Has("TourV2 userID "));
  EXPECT_TRUE(logs.Has("TourV2 deviceUniqueIdentifier "));
  EXPECT_EQ(engine::Screen::targetFrameRate(), 1000);
}

TEST_F(StartupTest, TheTwelveUserPropertiesFollowInOrderAtStepFive) {
  MakeRoot();
  Step(5);
  // Five frames have run steps 0 to 4. Dropping what they recorded leaves the list holding only
  // what step 5 sends.
  analytics->calls.clear();
  Step();
  EXPECT_THAT(UserProperties(),
              ElementsAre("coin", "exp", "treasure_chest", "stage_current", "day_current", "number_purchased",
                          "number_show_reward_ad", "number_show_inter_ad", "total_day_play", "total_time_play",
                          "pandora_chest", "tut_point"));
  EXPECT_EQ(analytics->Of("user_property", "coin").at(0).value,
            std::to_string(DataUtility::RoammingData().Money()));
}

TEST_F(StartupTest, TheServerClockIsSyncedByTheLocalResponder) {
  GameSetup* setup = MakeRoot();
  Step(2);  // step 1 asks
  EXPECT_FALSE(setup->TimeUTC().IsSyncedTime());
  // Turns the reply delay from seconds into frames at 64 a second. The cast drops a fraction of a
  // frame, and the two extra frames make up for it and leave room for the reply to be handled.
  Step(static_cast<int>(ServerFake::kReplyDelay * 64) + 2);
  EXPECT_TRUE(setup->TimeUTC().IsSyncedTime());
  EXPECT_EQ(TournamentService::TimeMaintainance, std::numeric_limits<int64_t>::min());
  EXPECT_TRUE(logs.Has("[Setup] Sync time server result: True"));
}

TEST_F(StartupTest, AReplyThatIsNotASuccessLeavesTheClockUnsynced) {
  GameSetup* setup = MakeRoot();
  // Each refused reply has one thing wrong: an empty body, a failing status with a good body, or a
  // success status whose data is null. The clock must stay unsynced after all three. The last
  // call, with both status and body good, shows that the earlier refusals did not block a later
  // sync.
  EXPECT_FALSE(GameClientService::ApplyGameConfigReply(200, ""));
  EXPECT_FALSE(GameClientService::ApplyGameConfigReply(500, ServerFake::GetGameConfig()));
  EXPECT_FALSE(GameClientService::ApplyGameConfigReply(200, R"({"code":0,"data":null})"));
  EXPECT_FALSE(setup->TimeUTC().IsSyncedTime());
  EXPECT_TRUE(GameClientService::ApplyGameConfigReply(200, ServerFake::GetGameConfig()));
  EXPECT_TRUE(setup->TimeUTC().IsSyncedTime());
}

TEST_F(StartupTest, AnalyticsRemoteConfigurationAndAttributionStart) {
  GameSetup* setup = MakeRoot();
  Step(4);  // through step 3
  EXPECT_TRUE(GameAnalytics::Instance().CanLogEvent());
  Step(2);  // the dependency check answers on a later frame
  EXPECT_TRUE(AppFramework::Instance().IsAnalyticsCollectionEnabled());
  EXPECT_TRUE(logs.Has("[Setup] App framework ready"));
  ASSERT_NE(AttributionAnalytics::Instance(), nullptr);
  EXPECT_TRUE(AttributionAnalytics::Instance()->IsInited());
  // Exactly one call of each kind is expected, so a second initialisation during the same start-up
  // would fail here.
  ASSERT_EQ(attribution->Of("start").size(), 1u);
  ASSERT_EQ(attribution->Of("init").size(), 1u);
  EXPECT_EQ(attribution->Of("init")[0].values.at("devKey"), "attribution-dev-0")
      << "the edition's entry of the settings";
  // With the log switch on the analytics are a test's and send nothing.
  setup->SetShowLog(true);
  // Run by hand after the switch has changed. CanLogEvent was true earlier in this test and has to
  // turn false.
  setup->InitAppServices();
  EXPECT_FALSE(GameAnalytics::Instance().CanLogEvent());
}

TEST_F(StartupTest, FinishedAdsAreCountedByKind) {
  MakeRoot();
  Step(6);
  // A reference, so the reads at the end see the updated counters. The starting counts are stored
  // and only differences are compared, which keeps the test independent of what the save began
  // with.
  AnalyticsRoamingData& record = DataUtility::RoammingData().Analytics();
  const int64_t inter = record.NumberShowInterAdComplete(), reward = record.NumberShowRewardAdComplete();
  auto post = [](ShowAdsType kind, AdsCallbackType result) {
    EventDispatcher::Instance().PostEvent(EventID::AdsShowComplete, AdsCallbackData(AdsPlacementType::DEFAULT, AdsType::MediationAds, kind, result));
  };
  post(ShowAdsType::Interstitial, AdsCallbackType::Finished);
  post(ShowAdsType::RewardVideo, AdsCallbackType::Finished);
  post(ShowAdsType::RewardVideo, AdsCallbackType::Finished);
  // Neither of the next two may count: a reward video that was skipped, and a banner, which has no
  // counter here even when finished. That leaves one interstitial and two reward videos.
  post(ShowAdsType::RewardVideo, AdsCallbackType::Skipped);
  post(ShowAdsType::Banner, AdsCallbackType::Finished);
  // The payload is a plain int instead of AdsCallbackData. The listener has to ignore it without
  // failing and without changing a counter.
  EventDispatcher::Instance().PostEvent(EventID::AdsShowComplete, 3);
  EXPECT_EQ(record.NumberShowInterAdComplete(), inter + 1);
  EXPECT_EQ(record.NumberShowRewardAdComplete(), reward + 2);
}

TEST_F(StartupTest, TheLoadingHooksShowTheSmallIndicatorAndAreRemovedWithTheRoot) {
  GameSetup* setup = MakeRoot();
  engine::GameObject* mini = engine::GameObject::Create("MiniLoading");
  mini->SetActive(false);
  PanelController* panels = engine::GameObject::Create("Panels")->AddComponent<PanelController>();
  panels->miniLoading = mini;
  Step(6);
  // Taken after step 5, once the root has registered its listener. Comparing with this count, not
  // with zero, lets other listeners of the same event exist.
  const int adsListeners = EventDispatcher::Instance().ListenerCount(EventID::AdsShowComplete);
  GameClient::Instance().OnShowLoading.Invoke();
  EXPECT_TRUE(mini->activeSelf());
  GameClient::Instance().OnHideLoading.Invoke();
  EXPECT_FALSE(mini->activeSelf());

  const int show = GameClient::Instance().OnShowLoading.listenerCount();
  engine::Destroy(setup->gameObject());
  Step();
  // Exactly one listener fewer on each side: the root removes its own and leaves the others. A
  // hook left behind would still be called after its object had gone.
  EXPECT_EQ(GameClient::Instance().OnShowLoading.listenerCount(), show - 1);
  EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::AdsShowComplete), adsListeners - 1);
}

TEST_F(StartupTest, ASceneLoadRunsTheStartUpAgain) {
  // The scene's builder makes a new root at each load, so the second load replaces the first root
  // with one that has to begin from its first step.
  engine::SceneManager::RegisterScene("StartupTestScene", [](engine::Scene&) {
    engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
  });
  engine::SceneManager::LoadSceneNow("StartupTestScene");
  Step(6);
  analytics->calls.clear();
  engine::SceneManager::LoadSceneNow("StartupTestScene");
  Step(6);
  // One call after the clear means that the new root reached step 5 and that the property was not
  // sent twice.
  EXPECT_EQ(analytics->Of("user_property", "tut_point").size(), 1u);
  EXPECT_EQ(GameSetup::Instance()->StartupStep(), 5);
}

}  // namespace
