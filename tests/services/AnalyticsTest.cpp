// Analytics operations read back from analytics.jsonl (names, typed parameters, order), the vocabulary's
// order, and attribution: its events whatever the analytics gate says, its start per scene object and
// the four conversion callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "ServicesFixture.h"
#include "core/AnalyticsConstants.h"
#include "engine/core/GameObject.h"
#include "platform/analytics/FakeAttribution.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalAttribution.h"
#include "services/analytics/AttributionAnalytics.h"
#include "services/analytics/GameAnalytics.h"

namespace {

using Json = nlohmann::ordered_json;

// Sends calls through the game's analytics and attribution classes into local backends and
// compares what those recorded. Both local backends write to one JSON-lines log, so a single call
// may leave an analytics line followed by an attribution line, and LinesOf cuts out just the lines
// that one call added. The switch passed to Init silences the analytics lines but not the
// attribution ones. The later fixture uses a fake attribution service that sorts calls by kind and
// can fire conversion callbacks. Services are shared state, set in SetUp and removed in TearDown.
class AnalyticsTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Both backends are installed before Init and before any test logs, so no call runs without a
    // receiver.
    analytics.SetService(std::make_shared<platform::LocalAnalytics>());
    AttributionAnalytics::SetService(std::make_shared<platform::LocalAttribution>());
    analytics.Init(true);
  }
  void TearDown() override {
    analytics.SetService(nullptr);
    AttributionAnalytics::SetService(nullptr);
    // One test turns the log switch off. The instance is shared across tests, so the switch is put
    // back on here.
    analytics.Init(true);
    ServicesFixture::TearDown();
  }
  // The lines one call wrote.
  std::vector<Json> LinesOf(const std::function<void()>& call) {
    // The log grows at its end, so the number of lines before the call marks where the new ones
    // begin.
    const size_t before = AnalyticsLines().size();
    call();
    auto lines = AnalyticsLines();
    // Iterator arithmetic takes a signed offset, hence the cast from size_t.
    return std::vector<Json>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
  }
  // A reference to the shared instance; nothing in it is fresh for each test, which is why SetUp
  // and TearDown reset it.
  GameAnalytics& analytics = GameAnalytics::Instance();
};

TEST_F(AnalyticsTest, EachOperationWritesItsEventWithTypedParameters) {
  // The price and currency reappear in the attribution event as the strings "4.99" and "EUR".
  // Without metadata that event is left out and just the analytics line is written.
  const platform::StoreProductMetadata product{.localizedTitle = "", .localizedPriceString = "", .isoCurrencyCode = "EUR", .localizedPrice = 4.99};
  // The currency cases pass a balance before and one after. A rise is logged as earned and a fall
  // as spent, with a positive value in both: 100 to 40 is spend_currency with 60.0. Halves go to
  // the even number, so 2.5 becomes 2.0 and 3.5 becomes 4.0, and an unchanged balance writes
  // nothing.
  const struct {
    const char* name;
    // Stored as a callable so that the call runs inside LinesOf, after the existing lines have
    // been counted.
    std::function<void()> call;
    std::vector<const char*> lines;  // each line as JSON text
  } cases[] = {
      {"earn", [&] { analytics.LogCurrencyChange("coin", "victory", 100, 160.5f); },
       {R"({"type":"event","name":"earn_currency","params":{"source":"victory","virtual_currency_name":"coin","value":60.0}})"}},
      {"spend", [&] { analytics.LogCurrencyChange("coin", "shop", 100, 40); },
       {R"({"type":"event","name":"spend_currency","params":{"source":"shop","virtual_currency_name":"coin","value":60.0}})"}},
      {"half to even, down", [&] { analytics.LogCurrencyChange("crystal", "test", 0, 2.5f); },
       {R"({"type":"event","name":"earn_currency","params":{"source":"test","virtual_currency_name":"crystal","value":2.0}})"}},
      {"half to even, up", [&] { analytics.LogCurrencyChange("crystal", "test", 0, 3.5f); },
       {R"({"type":"event","name":"earn_currency","params":{"source":"test","virtual_currency_name":"crystal","value":4.0}})"}},
      {"unchanged", [&] { analytics.LogCurrencyChange("coin", "shop", 100, 100); }, {}},
      {"level start", [&] { analytics.LevelStart("3_1"); },
       {R"({"type":"event","name":"level_start","params":{"level_name":"3_1"}})",
        R"({"type":"event","name":"level_start_3_1","params":{}})"}},
      {"level lost", [&] { analytics.LevelEnd("3_1", false); },
       {R"({"type":"event","name":"level_end","params":{"level_name":"3_1","success":"lose"}})",
        R"({"type":"event","name":"level_end_3_1_lose","params":{}})"}},
      {"level won", [&] { analytics.LevelEnd("4_-1", true); },
       {R"({"type":"event","name":"level_end","params":{"level_name":"4_-1","success":"victory"}})",
        R"({"type":"event","name":"level_end_4_-1_victory","params":{}})"}},
      {"ad impression", [&] { analytics.AdsImpression("reward_video", "olympus"); },
       {R"({"type":"event","name":"ads_impression","params":{"content_type":"reward_video","location":"olympus"}})",
        R"({"type":"attribution_event","name":"af_ad_view","values":{"af_content_type":"reward_video","af_content_view":"olympus"}})"}},
      {"ad complete", [&] { analytics.AdsComplete("interstitial", "pause"); },
       {R"({"type":"event","name":"ads_complete","params":{"content_type":"interstitial","location":"pause"}})",
        R"({"type":"attribution_event","name":"af_ad_complete","values":{"af_content_type":"interstitial","af_content_view":"pause"}})"}},
      {"level unlock", [&] { analytics.LevelUnlock("5_0", 3); },
       {R"({"type":"event","name":"level_unlocked","params":{"level_name":"5_0","quantity":3}})",
        R"({"type":"attribution_event","name":"af_level_achieved","values":{"af_level":"5_0"}})"}},
      {"purchase with metadata", [&] { analytics.IAPPurchased("Speed Up", "speed_up", &product); },
       {R"({"type":"event","name":"iap_purchased","params":{"item_name":"Speed Up","item_id":"speed_up"}})",
        R"({"type":"attribution_event","name":"af_purchase","values":{"af_content_type":"speed_up","af_currency":"EUR","af_quantity":"1","af_revenue":"4.99"}})"}},
      {"purchase without metadata", [&] { analytics.IAPPurchased("Speed Up", "speed_up", nullptr); },
       {R"({"type":"event","name":"iap_purchased","params":{"item_name":"Speed Up","item_id":"speed_up"}})"}},
      {"olympus end", [&] { analytics.OlympusEnd("2", 61.5f, 40); },
       {R"({"type":"event","name":"olympus_end","params":{"level_name":"2","time":61.5,"score":40}})"}},
      {"magic book use", [&] { analytics.MagicBookUse(0, 7, 3); },
       {R"({"type":"event","name":"magic_book_use","params":{"location":0,"level":7,"content_type":3}})"}},
      {"skill", [&] { analytics.SkillUpgraded(2, 1, 4); },
       {R"({"type":"event","name":"skill_upgraded","params":{"item_id":"2_1","level":4}})"}},
      {"artifact", [&] { analytics.ArtifactUnlocked(3, 5, "shop"); },
       {R"({"type":"event","name":"artifact_unclocked","params":{"character":3,"content":5,"content_type":"shop"}})"}},
      {"login", [&] { analytics.EventLogin(); },
       {R"({"type":"event","name":"login","params":{}})", R"({"type":"attribution_event","name":"af_login","values":{}})"}},
      {"tutorial complete", [&] { analytics.TutorialComplete(); },
       {R"({"type":"event","name":"tutorial_complete","params":{}})",
        R"({"type":"attribution_event","name":"af_tutorial_completion","values":{}})"}},
      {"purchase fail", [&] { analytics.EventPurchaseFail("cancelled"); },
       {R"({"type":"event","name":"purchase_fail","params":{"content":"cancelled"}})"}},
      {"tournament click", [&] { analytics.TournamentClickStart(); },
       {R"({"type":"event","name":"tournament_click_start","params":{}})"}},
      {"silent ones", [&] {
         // These four write no line even with logging on. They share one case because a line from
         // any of them would break the expected count of zero.
         analytics.TournamentStart(1);
         analytics.TournamentStartWithAI(1);
         analytics.TournamentEnd(0, 1);
         analytics.SelectContent("x");
       }, {}},
      {"no property value", [&] { analytics.LogUserProperty("coin", static_cast<const std::string*>(nullptr)); }, {}},
      {"user id", [&] { analytics.SetUserId("player-1"); }, {R"({"type":"user_id","value":"player-1"})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = LinesOf(c.call);
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(lines.size(), c.lines.size());
    // Compared as parsed JSON, so spacing does not matter. The position i does: the general event
    // comes before the one with the level in its name, and analytics comes before attribution.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], Json::parse(c.lines[i]));
  }
  // Parameters keep their kinds: the currency value is a floating-point number, integers stay integers.
  const auto earn = LinesOf([&] { analytics.LogCurrencyChange("coin", "victory", 0, 3); });
  // The JSON library treats 3 and 3.0 as equal, so the comparisons above would not notice a
  // changed number kind; it has to be asked for directly.
  EXPECT_TRUE(earn.at(0)["params"]["value"].is_number_float());
  const auto unlock = LinesOf([&] { analytics.LevelUnlock("1_0", 2); });
  EXPECT_TRUE(unlock.at(0)["params"]["quantity"].is_number_integer());
}

TEST_F(AnalyticsTest, TheLogSwitchStopsAnalyticsButNotAttribution) {
  // The same instance is reconfigured after SetUp switched it on, so the switch has to take effect
  // on a repeated Init.
  analytics.Init(false);
  // With logging on, the first and last calls would write two lines each, one per backend. Here
  // their analytics halves are dropped, and the two calls in the middle, which have no attribution
  // half, leave nothing.
  const auto lines = LinesOf([&] {
    analytics.AdsImpression("reward_video", "home");
    analytics.LogUserProperty("coin", 5);
    analytics.SetUserId("x");
    analytics.EventLogin();
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "attribution_event");
  EXPECT_EQ(lines[0]["name"], "af_ad_view");
  EXPECT_EQ(lines[1]["name"], "af_login");
}

TEST_F(AnalyticsTest, VocabularyHoldsEightySixNamesInDeclarationOrder) {
  // Fatal, since the fixed positions below would read past the end of a shorter list.
  ASSERT_EQ(AnalyticsConstants::kAll.size(), 86u);
  EXPECT_EQ(AnalyticsConstants::kAll.front(), "coin");
  EXPECT_EQ(AnalyticsConstants::kAll[33], "artifact_unclocked") << "the one field named unlike its text";
  // Together with the first, the last and position 33, this fixes the order: an entry added or
  // removed in front of it shifts the text found here.
  EXPECT_EQ(AnalyticsConstants::kAll[46], "spend_currency");
  EXPECT_EQ(AnalyticsConstants::kAll.back(), "tournament_bet");
  EXPECT_EQ(AnalyticsConstants::GetStageName(3, 1), "3_1");
  // A negative second number keeps its minus sign, giving the "4_-1" used in the level-won case
  // above.
  EXPECT_EQ(AnalyticsConstants::GetStageName(4, -1), "4_-1");
}

// Replaces the attribution backend with a fake and keeps a pointer to it, so a test can look at
// recorded calls and also play the service by firing callbacks.
class AttributionTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    service = std::make_shared<platform::FakeAttribution>();
    AttributionAnalytics::SetService(service);
  }
  void TearDown() override {
    // Detached before the base fixture shuts down, so the static holder does not carry the fake
    // into another test.
    AttributionAnalytics::SetService(nullptr);
    ServicesFixture::TearDown();
  }
  // The conversion flag is set before the caller runs Init, because Init decides from it whether
  // the object becomes the receiver.
  AttributionAnalytics* MakeObject(bool conversion) {
    auto* a = engine::GameObject::Create("AttributionAnalytics")->AddComponent<AttributionAnalytics>();
    a->getConversionData = conversion;
    return a;
  }
  std::shared_ptr<platform::FakeAttribution> service;
};

TEST_F(AttributionTest, TheFirstInitStartsTheServiceAndLaterOnesChangeNothing) {
  AttributionAnalytics* a = MakeObject(true);
  a->Init(true, "dev-key", "app-id");
  // Every argument differs from the first call, so any effect of this one would show as a second
  // record or a changed value.
  a->Init(false, "other", "other");
  ASSERT_EQ(service->Of("debug").size(), 1u);
  EXPECT_EQ(service->Of("debug")[0].name, "true") << "not even the debug switch moves";
  ASSERT_EQ(service->Of("init").size(), 1u);
  EXPECT_EQ(service->Of("init")[0].values.at("devKey"), "dev-key");
  EXPECT_EQ(service->Of("start").size(), 1u);
  // The object asked for conversion data, so it registered itself for the callbacks.
  EXPECT_EQ(service->receiver, a);
  // A new scene brings a new object, which starts the service again; the old one is no receiver.
  engine::Destroy(a->gameObject());
  // Destruction completes in this frame, and the object must withdraw as receiver with it;
  // otherwise the service would keep a pointer to something that no longer exists.
  engine_->StepFrames(1);
  EXPECT_EQ(service->receiver, nullptr);
  AttributionAnalytics* next = MakeObject(false);
  next->Init(false, "dev-key", "app-id");
  // Two starts in total: the guard against repeated Init belongs to the object, not to the
  // process.
  EXPECT_EQ(service->Of("start").size(), 2u);
  EXPECT_EQ(service->receiver, nullptr) << "without conversion data no receiver";
  // With no receiver the fake has nobody to deliver to and reports that by returning false.
  EXPECT_FALSE(service->FireConversionDataSuccess("{}"));
}

TEST_F(AttributionTest, TheFourConversionCallbacksAreLogged) {
  MakeObject(true)->Init(false, "k", "a");
  // A true result means that the callback reached a receiver; what the receiver did with it is
  // checked through the log records below.
  EXPECT_TRUE(service->FireConversionDataSuccess(R"({"af_status":"Organic"})"));
  EXPECT_TRUE(service->FireConversionDataFail("no network"));
  // The payload is deliberately not JSON: the callback must log it without depending on its
  // format.
  EXPECT_TRUE(service->FireAppOpenAttribution("not json at all"));
  EXPECT_TRUE(service->FireAppOpenAttributionFailure("timeout"));
  const auto logged = service->Of("log");
  // One record per callback, in the order they were fired, which the indexed checks below rely on.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0].name, "didReceiveConversionData");
  // The payload arrives in the log unchanged, character for character.
  EXPECT_EQ(logged[0].values.at("text"), R"({"af_status":"Organic"})");
  EXPECT_EQ(logged[1].name, "didReceiveConversionDataWithError");
  EXPECT_EQ(logged[2].name, "onAppOpenAttribution");
  EXPECT_EQ(logged[3].name, "onAppOpenAttributionFailure");
  EXPECT_EQ(logged[3].values.at("text"), "timeout");
}

TEST_F(AttributionTest, TheLocalBackendRecordsWithoutCredentials) {
  // Replaces the fake from SetUp, because this test reads the lines that the local backend writes
  // to the log.
  AttributionAnalytics::SetService(std::make_shared<platform::LocalAttribution>());
  auto* a = engine::GameObject::Create("AttributionAnalytics")->AddComponent<AttributionAnalytics>();
  a->Init(true, "secret-dev-key", "secret-app-id");
  const auto lines = AnalyticsLines();
  // One Init leaves three records in a fixed order: debug switch, init, start. The debug choice is
  // therefore in place before the service starts.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Json::parse(R"({"type":"attribution","name":"set_debug","value":true})"));
  EXPECT_EQ(lines[1]["name"], "init");
  EXPECT_EQ(lines[1]["conversion_callbacks"], true);
  EXPECT_EQ(lines[2]["name"], "start");
  // Both credentials contain the same word, so searching the full text of each line for it covers
  // both of them under any field name.
  for (const auto& l : lines) EXPECT_EQ(l.dump().find("secret"), std::string::npos);
}

}  // namespace
