// Advertising through the manager and its mediation adapter: what the caller and the whole app hear for
// each network outcome, the next request after every show, the refusal of a second show of a kind, the
// adapter replaced at a scene change, the test switch, and the local network's scripted modes.
#include <optional>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameSetup.h"
#include "engine/core/Time.h"
#include "platform/ads/FakeAds.h"
#include "platform/ads/LocalAds.h"
#include "services/AdsManager.h"
#include "tests/data/SaveTestFixture.h"

namespace {

using platform::AdEvent;
using platform::AdKind;

// Runs each test with a FakeAds in the manager and a listener on the app-wide show event, so a
// test can compare what the caller's callback heard with what was posted to everyone.
class AdsManagerTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    fake = std::make_shared<platform::FakeAds>();
    AdsManager::Instance().SetSdk(fake);
    // The pair of this and "posted" identifies the listener, and TearDown must pass the same pair
    // to remove it. The lambda writes into the fixture's own vector, so it must not outlive the
    // fixture.
    EventDispatcher::Instance().RegisterListener(EventID::AdsShowComplete, this, "posted",
                                                 [this](engine::Component*, const std::any& p) {
                                                   // The pointer form of any_cast yields null for a
                                                   // payload of another type, so such a payload is
                                                   // ignored instead of throwing.
                                                   if (auto* d = std::any_cast<AdsCallbackData>(&p)) posted.push_back(*d);
                                                 });
    // Cleared last, so that lines logged during set-up do not count in Requests().
    logs.Clear();
  }
  void TearDown() override {
    // Goes first, so that nothing in the rest of the teardown can reach this listener.
    EventDispatcher::Instance().RemoveListener(EventID::AdsShowComplete, this, "posted");
    AdsManager::Instance().SetSdk(nullptr);
    SaveFixture::TearDown();
  }
  // Counts log lines and not fake->loads, because a request for a rewarded video leaves no entry
  // in loads; the log is what shows requests of both kinds.
  int Requests() const { return logs.Count("[Ads] Request ads type MediationAds"); }

  // Shared with the manager. The test keeps its own handle to set readiness, emit events and read
  // what was asked of the network.
  std::shared_ptr<platform::FakeAds> fake;
  std::vector<AdsCallbackData> posted;
};

TEST_F(AdsManagerTest, NetworkOutcomesReachTheCallerAndTheAppAndTheNextAdIsAskedFor) {
  struct Row {
    const char* name;
    ShowAdsType kind;
    // True makes the fake turn the show down although it has just reported an ad as ready.
    bool refuse;
    // Emitted in this order once the show has begun. Empty for refused shows, which must therefore
    // be answered inside ShowAds itself.
    std::vector<platform::AdEventData> events;
    AdsCallbackType expected;
  };
  // For rewarded videos the order of events decides. Rewarded then closed gives Finished, while
  // closed then rewarded gives Skipped: the close settles the show, and the late reward neither
  // changes the answer nor adds a second one.
  const Row rows[] = {
      {"rewarded then closed", ShowAdsType::RewardVideo, false,
       {{AdEvent::RewardedVideoRewarded, false, "coins"}, {AdEvent::RewardedVideoClosed}}, AdsCallbackType::Finished},
      {"closed alone", ShowAdsType::RewardVideo, false, {{AdEvent::RewardedVideoClosed}}, AdsCallbackType::Skipped},
      {"closed then rewarded", ShowAdsType::RewardVideo, false,
       {{AdEvent::RewardedVideoClosed}, {AdEvent::RewardedVideoRewarded}}, AdsCallbackType::Skipped},
      {"rewarded refused at show", ShowAdsType::RewardVideo, true, {}, AdsCallbackType::NotAvailable},
      {"interstitial closed", ShowAdsType::Interstitial, false, {{AdEvent::InterstitialClosed}}, AdsCallbackType::Finished},
      {"interstitial show failed", ShowAdsType::Interstitial, false,
       {{AdEvent::InterstitialShowFailed, false, "no fill"}}, AdsCallbackType::Failed},
      {"interstitial refused at show", ShowAdsType::Interstitial, true, {}, AdsCallbackType::NotAvailable},
      {"other kinds' events do nothing", ShowAdsType::Interstitial, false,
       {{AdEvent::RewardedVideoClosed}, {AdEvent::BannerLoaded}, {AdEvent::InterstitialClosed}},
       AdsCallbackType::Finished},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    posted.clear();
    fake->loads.clear();
    logs.Clear();
    // Both kinds must be ready before the show. Otherwise the manager would answer Failed at once
    // without posting, and the row would never reach the network outcome it is about.
    fake->rewardVideoReady = fake->interstitialReady = true;
    fake->refuseShow = r.refuse;
    std::vector<AdsCallbackType> heard;
    AdsManager::Instance().ShowAds(AdsPlacementType::DEFAULT, r.kind, [&](AdsCallbackType t) { heard.push_back(t); });
    // The shown ad is used up: the next request must go to the network.
    fake->interstitialReady = false;
    for (const auto& e : r.events) fake->Emit(e);
    ASSERT_EQ(heard, std::vector<AdsCallbackType>{r.expected}) << "answered exactly once";
    // A show refused by the network is posted too, unlike a request made when nothing is ready.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].AdsCallbackType, r.expected);
    EXPECT_EQ(posted[0].ShowAdsType, r.kind);
    EXPECT_EQ(posted[0].AdsType, AdsType::MediationAds);
    EXPECT_EQ(Requests(), 1) << "the next ad of the kind is asked for";
    // Refused interstitials are left out. Their answer comes inside ShowAds, while
    // interstitialReady is still true, and a loaded ad is not asked for again, so the request is
    // logged but no load is recorded.
    if (r.kind == ShowAdsType::Interstitial && !r.refuse) {
      EXPECT_EQ(fake->loads, std::vector<AdKind>{AdKind::Interstitial});
    }
    // The text comes from the event's own data, so this shows that the network's message is
    // carried into the log.
    if (r.expected == AdsCallbackType::Failed) {
      EXPECT_EQ(logs.Count("no fill"), 1) << "the error is logged";
    }
    // The events were emitted directly and not through Answer, so whatever this row left in
    // pending is cleared by hand before the next one.
    fake->pending.clear();
  }
  fake->refuseShow = false;
}

TEST_F(AdsManagerTest, NothingReadyAnswersFailedAtOnceWithoutPostingOrAsking) {
  // An optional tells "never called" apart from every real result, which a plain enum with a
  // starting value could not do.
  std::optional<AdsCallbackType> heard;
  EXPECT_FALSE(AdsManager::Instance().IsRewardedAdReady());
  AdsManager::Instance().ShowRewardedAd([&](AdsCallbackType t) { heard = t; });
  EXPECT_EQ(heard, AdsCallbackType::Failed);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Requests(), 0);
  EXPECT_TRUE(fake->shown.empty());
}

TEST_F(AdsManagerTest, ASecondShowOfAKindWhileOneWaitsIsRefusedAndTheFirstCallerStillHearsItsResult) {
  fake->rewardVideoReady = fake->interstitialReady = true;
  AdsManager& ads = AdsManager::Instance();
  // Each callback adds its own number, so the list shows both who was answered and in what order.
  std::vector<std::pair<int, AdsCallbackType>> heard;
  ads.ShowRewardedAd([&](AdsCallbackType t) { heard.push_back({1, t}); });
  ads.ShowRewardedAd([&](AdsCallbackType t) { heard.push_back({2, t}); });
  // Only caller 2 has heard anything: the refusal is immediate, and caller 1 keeps waiting with
  // its callback intact.
  ASSERT_EQ(heard, (std::vector<std::pair<int, AdsCallbackType>>{{2, AdsCallbackType::Failed}}));
  EXPECT_EQ(fake->shown.size(), 1u) << "the second one shows nothing";
  EXPECT_TRUE(posted.empty()) << "a refusal is no show";
  // Another kind is not blocked.
  ads.ShowInterstitial([&](AdsCallbackType t) { heard.push_back({3, t}); });
  EXPECT_EQ(fake->shown.size(), 2u);
  // Pending shows are answered oldest first, the rewarded one and then the interstitial, so the
  // full order heard is 2, 1, 3.
  ASSERT_TRUE(fake->Answer(platform::AdOutcome::Finished));
  ASSERT_TRUE(fake->Answer(platform::AdOutcome::Finished));
  EXPECT_EQ(heard, (std::vector<std::pair<int, AdsCallbackType>>{
                       {2, AdsCallbackType::Failed}, {1, AdsCallbackType::Finished}, {3, AdsCallbackType::Finished}}));
  // Answered: the kind can be shown again.
  ads.ShowRewardedAd([&](AdsCallbackType t) { heard.push_back({4, t}); });
  EXPECT_EQ(fake->shown.size(), 3u);
  ASSERT_TRUE(fake->Answer(platform::AdOutcome::Skipped));
  EXPECT_EQ(heard.back(), (std::pair<int, AdsCallbackType>{4, AdsCallbackType::Skipped}));
}

TEST_F(AdsManagerTest, AWaitingShowIsAnsweredFailedWhenTheSceneReplacesItsAdapter) {
  fake->rewardVideoReady = true;
  std::vector<AdsCallbackType> heard;
  AdsManager::Instance().ShowRewardedAd([&](AdsCallbackType t) { heard.push_back(t); });
  // Taken before the scene change, so the later check measures just the one extra start.
  const int starts = fake->starts;
  engine::SceneManager::LoadSceneNow("SaveTestScene");  // the root object wakes again
  EXPECT_TRUE(heard.empty()) << "answered once the fresh adapter is in place";
  // The answer to the waiting show is delivered during this step, not during the scene load.
  Step();
  EXPECT_TRUE(AdsManager::Instance().IsRewardedAdReady());
  EXPECT_EQ(heard, std::vector<AdsCallbackType>{AdsCallbackType::Failed});
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].AdsCallbackType, AdsCallbackType::Failed);
  EXPECT_EQ(fake->starts, starts + 1) << "the fresh adapter starts the service again";
  // The fresh adapter takes the old one's place; a count of 2 would mean both were registered.
  EXPECT_EQ(AdsManager::Instance().CountAds(), 1);
  // The old ad's late events reach no caller.
  fake->Emit({AdEvent::RewardedVideoRewarded});
  EXPECT_EQ(heard.size(), 1u);
  // And the kind is free again.
  AdsManager::Instance().ShowRewardedAd([&](AdsCallbackType t) { heard.push_back(t); });
  // Closing without a reward gives Skipped. This also shows that the reward emitted above was not
  // remembered: had it been credited to the new show, the answer would be Finished.
  fake->Emit({AdEvent::RewardedVideoClosed});
  EXPECT_EQ(heard.back(), AdsCallbackType::Skipped);
}

TEST_F(AdsManagerTest, TheTestSwitchMakesEveryAdReadyAndFinishedWithoutShowingAnything) {
  GameSetup* setup = GameSetup::Instance();
  ASSERT_NE(setup, nullptr);
  setup->SetIsTest(true);
  setup->SetIgnoreWatchAds(true);
  std::optional<AdsCallbackType> heard;
  // The fake has no ad ready here, so a true answer can only come from the switch.
  EXPECT_TRUE(AdsManager::Instance().IsRewardedAdReady());
  AdsManager::Instance().ShowRewardedAd([&](AdsCallbackType t) { heard = t; });
  EXPECT_EQ(heard, AdsCallbackType::Finished);
  EXPECT_TRUE(fake->shown.empty());
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Requests(), 0);
  // Emptied so that the Finished from the show cannot pass for an answer from HideAds.
  heard.reset();
  AdsManager::Instance().HideAds(AdsPlacementType::DEFAULT, ShowAdsType::Banner, [&](AdsCallbackType t) { heard = t; });
  EXPECT_EQ(heard, AdsCallbackType::Finished);
  EXPECT_EQ(fake->bannerHides, 0) << "nothing is hidden in test builds";
  setup->SetIgnoreWatchAds(false);
  setup->SetIsTest(false);
}

TEST_F(AdsManagerTest, LoadRequestsAskTheNetworkOnlyForWhatIsNotLoaded) {
  AdsManager& ads = AdsManager::Instance();
  std::vector<AdsCallbackType> heard;
  auto request = [&](ShowAdsType kind) {
    ads.RequestAds(AdsPlacementType::DEFAULT, kind, AdsType::MediationAds, [&](AdsCallbackType t) { heard.push_back(t); });
  };
  fake->interstitialReady = true;
  request(ShowAdsType::Interstitial);
  // For a load request, NotAvailable also covers the case where an ad is already there and nothing
  // new is loaded.
  EXPECT_EQ(heard, std::vector<AdsCallbackType>{AdsCallbackType::NotAvailable});
  EXPECT_TRUE(fake->loads.empty()) << "already loaded: not asked again";
  fake->interstitialReady = false;
  request(ShowAdsType::Interstitial);
  EXPECT_EQ(fake->loads, std::vector<AdKind>{AdKind::Interstitial});
  fake->Emit({AdEvent::InterstitialReady});
  // The repeated event finds no load callback left, so heard stays at two entries.
  fake->Emit({AdEvent::InterstitialReady});
  EXPECT_EQ(heard.back(), AdsCallbackType::Finished);
  EXPECT_EQ(heard.size(), 2u) << "a load callback runs once";
  request(ShowAdsType::RewardVideo);
  EXPECT_EQ(fake->loads.size(), 1u) << "rewarded videos load by themselves";
  fake->Emit({AdEvent::RewardedVideoAvailabilityChanged, false});
  EXPECT_EQ(heard.back(), AdsCallbackType::NotAvailable);
  // An unregistered network takes no request.
  ads.RequestAds(AdsPlacementType::DEFAULT, ShowAdsType::RewardVideo, AdsType::GameNetworkAds, [&](AdsCallbackType t) { heard.push_back(t); });
  // The three entries are NotAvailable, Finished and NotAvailable from the requests above. The
  // last request adds none, so its caller is not called back at all.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AdsManagerTest, ABannerIsShownAndHiddenButNeverReportsBack) {
  AdsManager& ads = AdsManager::Instance();
  EXPECT_TRUE(ads.CanShowAds(AdsPlacementType::DEFAULT, ShowAdsType::Banner));
  int calls = 0;
  ads.ShowAds(AdsPlacementType::DEFAULT, ShowAdsType::Banner, [&](AdsCallbackType) { ++calls; });
  EXPECT_EQ(fake->bannerShows, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Requests(), 0);
  std::optional<AdsCallbackType> hidden;
  ads.HideAds(AdsPlacementType::DEFAULT, ShowAdsType::Banner, [&](AdsCallbackType t) { hidden = t; });
  // Hiding does answer its caller, at once, whereas showing the banner left calls at 0.
  EXPECT_EQ(hidden, AdsCallbackType::Finished);
  EXPECT_EQ(fake->bannerHides, 1);
  EXPECT_FALSE(ads.CanShowAds(AdsPlacementType::DEFAULT, ShowAdsType::Video));
}

TEST_F(AdsManagerTest, TheApplicationPauseReachesTheNetwork) {
  EventDispatcher::Instance().PostEvent(EventID::OnApplicationPause, true);
  EventDispatcher::Instance().PostEvent(EventID::OnApplicationPause, false);
  EXPECT_EQ(fake->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, TheLocalNetworkPlaysItsScriptedOutcomeAfterItsDelays) {
  struct Row {
    const char* mode;
    ShowAdsType kind;
    std::optional<AdsCallbackType> expected;  // none: never ready
  };
  const Row rows[] = {
      {"off", ShowAdsType::RewardVideo, std::nullopt},     {"off", ShowAdsType::Interstitial, std::nullopt},
      {"watch", ShowAdsType::RewardVideo, AdsCallbackType::Finished},
      {"watch", ShowAdsType::Interstitial, AdsCallbackType::Finished},
      {"skip", ShowAdsType::RewardVideo, AdsCallbackType::Skipped},
      {"skip", ShowAdsType::Interstitial, AdsCallbackType::Finished},
      {"fail", ShowAdsType::RewardVideo, AdsCallbackType::NotAvailable},
      {"fail", ShowAdsType::Interstitial, AdsCallbackType::Failed},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(static_cast<int>(r.kind)));
    // The local network reads this variable through the lambda, so the test moves time by hand and
    // needs no real waiting.
    double now = 0;
    auto local = std::make_shared<platform::LocalAds>(
        platform::ParseLocalAdsMode(r.mode).value_or(platform::LocalAdsMode::Off), [&now] { return now; });
    AdsManager& ads = AdsManager::Instance();
    ads.SetSdk(local);
    // Interstitials fill only after being asked for; rewarded videos need no such call.
    ads.LoadInterstitialAds();
    EXPECT_FALSE(ads.CanShowAds(AdsPlacementType::DEFAULT, r.kind)) << "nothing fills at once";
    now = platform::LocalAds::kFillSeconds;
    local->Advance(now);
    ASSERT_EQ(ads.CanShowAds(AdsPlacementType::DEFAULT, r.kind), r.expected.has_value());
    if (!r.expected) continue;
    std::vector<AdsCallbackType> heard;
    ads.ShowAds(AdsPlacementType::DEFAULT, r.kind, [&](AdsCallbackType t) { heard.push_back(t); });
    // The two advances land 0.01 s before and 0.01 s after the end of the show, which pins the
    // moment of the answer without depending on exact floating-point equality.
    now += platform::LocalAds::kShowSeconds - 0.01;
    local->Advance(now);
    // NotAvailable stands for a refusal at show, where no ad plays, so silence during the playing
    // time is not expected.
    if (*r.expected != AdsCallbackType::NotAvailable) {
      EXPECT_TRUE(heard.empty()) << "the ad is still playing";
    }
    now += 0.02;
    local->Advance(now);
    EXPECT_EQ(heard, std::vector<AdsCallbackType>{*r.expected});
    // The next one fills again after the show.
    now += platform::LocalAds::kFillSeconds;
    local->Advance(now);
    if (*r.expected != AdsCallbackType::NotAvailable) {
      EXPECT_TRUE(ads.CanShowAds(AdsPlacementType::DEFAULT, r.kind)) << "the next ad was asked for and filled";
    }
  }
  // Mode names are matched by case: "watch" is a mode, "Watch" is not.
  EXPECT_FALSE(platform::ParseLocalAdsMode("Watch").has_value());
  EXPECT_FALSE(platform::ParseLocalAdsMode("").has_value());
}

TEST_F(AdsManagerTest, TheLocalNetworkFillsAndPlaysWhileTheGameIsPaused) {
  auto local = std::make_shared<platform::LocalAds>(platform::LocalAdsMode::Watch);
  AdsManager& ads = AdsManager::Instance();
  ads.SetSdk(local);
  engine::Time::SetTimeScale(0);
  // The cast drops any partial frame, and the two extra steps make up for it and leave a margin.
  // With the time scale at 0, the fill can only finish if the network does not run on scaled time.
  Step(static_cast<int>(platform::LocalAds::kFillSeconds / savetest::kDt) + 2);
  ASSERT_TRUE(ads.IsRewardedAdReady());
  std::optional<AdsCallbackType> heard;
  ads.ShowRewardedAd([&](AdsCallbackType t) { heard = t; });
  Step(static_cast<int>(platform::LocalAds::kShowSeconds / savetest::kDt) + 2);
  EXPECT_EQ(heard, AdsCallbackType::Finished);
  // The time scale is a static setting and not part of the fixture, so it is put back here for the
  // tests that follow.
  engine::Time::SetTimeScale(1);
}

}  // namespace
