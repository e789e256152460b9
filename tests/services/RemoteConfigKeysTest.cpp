// Remote numbers and records: fallback before readiness, the remote value, an empty or bad value and the
// clamp, per key; fetch outcomes; readiness only after activation; the data folder's values file.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>

#include "ServicesFixture.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {

using platform::FetchResult;

// The configuration under test is a single shared instance, so each test must attach its own fake
// backend and reset the instance afterwards.
class RemoteKeysTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    remote = std::make_shared<platform::FakeRemoteConfig>();
    // The backend goes in before Init, which otherwise starts with the local one. Init also begins
    // a first fetch, which is why tests can complete a fetch without asking for one.
    config.SetBackend(remote);
    config.Init(true);
  }
  void TearDown() override {
    // Reset comes first, while the engine that the base class is about to destroy still exists.
    config.Reset();
    ServicesFixture::TearDown();
  }
  // A fresh fetch of the staged values, completed.
  void Refetch() {
    config.ReloadDataAsync();
    ASSERT_TRUE(remote->CompleteFetch(true));
    ASSERT_TRUE(config.IsSyncData());
  }

  // Shared by the whole process: whatever a test leaves here would be seen by the next one.
  GameRemoteConfig& config = GameRemoteConfig::Instance();
  // Kept so that a test can stage values and decide when a fetch or an activation completes.
  std::shared_ptr<platform::FakeRemoteConfig> remote;
};

// Each key passes through the same sequence: not ready, a good value, blank, missing, malformed,
// too high and too low.
TEST_F(RemoteKeysTest, NumbersReadFallbackValueAndClamp) {
  // The staged values are texts, as a backend supplies them, and each is followed by the number
  // expected from it. Results are compared as doubles so that whole and fractional getters fit in
  // one table.
  struct Key {
    std::string_view key;
    std::function<double()> read;
    double fallback;
    const char* value;
    double read_value;
    const char* tooHigh;
    double high;
    const char* tooLow;
    double low;
  };
  GameRemoteConfig& c = config;
  // The lower clamp is not the fallback: the endless reward multiplier falls back to 1 when
  // nothing usable is set, but a remote "-1" gives 0. The last row holds a record instead of a
  // bare number, and its fallback is the 0.25 passed in by the caller.
  const Key keys[] = {
      {GameRemoteConfig::kPopupPromoShowPerPlay, [&] { return c.GetLimitNumberShowPopupPrommo(); }, 5, "7", 7, "1000", 100, "-1", 0},
      {GameRemoteConfig::kCampaignLimitMagicbookAds, [&] { return c.GetCampaignLimitMagicbookAds(); }, 0, "3", 3, "500", 20, "-4", 0},
      {GameRemoteConfig::kCampaignOlympusAdsMultiplier, [&] { return c.GetNumberAdsOlympusMultiplier(); }, 0, "2", 2, "99", 10, "-2", 0},
      {GameRemoteConfig::kCampaignEndlessAdsMultiplier, [&] { return c.GetNumberAdsEndlessMultiplier(); }, 0, "4", 4, "11", 10, "-9", 0},
      {GameRemoteConfig::kCampaignEndlessRewardMultiplier, [&] { return c.CampaignEndlessRewardMultiplier(); }, 1, "3", 3, "40", 10, "-1", 0},
      {GameRemoteConfig::kCampaignHomeAdsRewardMultiplier, [&] { return c.CampaignHomeAdsRewardMultiplier(); }, 1, "2", 2, "2147483647", 10, "-2147483648", 0},
      {GameRemoteConfig::kTournamentBuyEnergy, [&] { return c.GetTournamentByEnergy(); }, 0, "30", 30, "5000", 1000, "-30", 0},
      {GameRemoteConfig::kCampaignStageBalance, [&] { return c.GetCampaignAllySpellChange(0.25f); }, 0.25, R"({"00": 40.5})", 40.5, R"({"00": 250})", 100, R"({"00": -3})", 0},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(std::string(k.key));
    // Earlier rows leave the configuration ready, so it is reset and given a new fake to bring
    // back the state before the first fetch.
    config.Reset();
    remote = std::make_shared<platform::FakeRemoteConfig>();
    config.SetBackend(remote);
    config.Init(true);
    // Staged before the fetch completes, so the next check proves that a waiting value is not used
    // early.
    remote->SetValue(k.key, k.value);
    EXPECT_DOUBLE_EQ(k.read(), k.fallback) << "not ready";
    ASSERT_TRUE(remote->CompleteFetch(true));
    EXPECT_DOUBLE_EQ(k.read(), k.read_value) << "remote value";
    // A text that is empty or only spaces counts as absent. Reading it as zero would show up in
    // the rows whose fallback is not 0.
    for (const char* absent : {"", "  "}) {
      remote->SetValue(k.key, absent);
      Refetch();
      EXPECT_DOUBLE_EQ(k.read(), k.fallback) << "empty value";
    }
    remote->RemoveValue(k.key);
    Refetch();
    EXPECT_DOUBLE_EQ(k.read(), k.fallback) << "missing value";
    // This is neither a number nor complete JSON, so it is malformed for the plain keys and for
    // the record key alike.
    remote->SetValue(k.key, "{broken");
    Refetch();
    EXPECT_DOUBLE_EQ(k.read(), k.fallback) << "bad value";
    remote->SetValue(k.key, k.tooHigh);
    Refetch();
    EXPECT_DOUBLE_EQ(k.read(), k.high) << "clamped high";
    remote->SetValue(k.key, k.tooLow);
    Refetch();
    EXPECT_DOUBLE_EQ(k.read(), k.low) << "clamped low";
  }
}

TEST_F(RemoteKeysTest, RecordValuesAreClamped) {
  // The multiplier 50 is cut down to the allowed maximum; further down a multiplier of 0 is raised
  // to 1.
  remote->SetValue(GameRemoteConfig::kFirstPurchase, R"({"00": 50, "01": 3})");
  // Here "00" selects the cloth set and "01" is its price, so -100 for set 1 reads as 0.
  remote->SetValue(GameRemoteConfig::kPriceArtifact, R"([{"00": 1, "01": -100}])");
  // In each entry "00" is the book type, "01" the price and "02" the duration. Book 0 has its
  // price raised to 0 and its duration cut to the maximum, while the duration -3 of book 1 becomes
  // 0.
  remote->SetValue(GameRemoteConfig::kPriceMagicBook, R"([{"00": 0, "01": -1, "02": 999999999}, {"00": 1, "01": 5, "02": -3}])");
  ASSERT_TRUE(remote->CompleteFetch(true));
  EXPECT_EQ(config.GetFirstPurchaseItem()->multiplier, GameRemoteConfig::kMaxFirstPurchaseMultiplier);
  EXPECT_EQ(config.GetArtifactPriceItem(static_cast<TroopClothSets>(1))->price, 0);
  EXPECT_EQ(config.GetMagicBookPriceItem(static_cast<MagicBookType>(0))->price, 0);
  EXPECT_EQ(config.GetMagicBookPriceItem(static_cast<MagicBookType>(0))->duration, GameRemoteConfig::kMaxBookDurationSeconds);
  EXPECT_EQ(config.GetMagicBookPriceItem(static_cast<MagicBookType>(1))->duration, 0) << "none: the book keeps its own";
  remote->SetValue(GameRemoteConfig::kFirstPurchase, R"({"00": 0, "01": 3})");
  Refetch();
  EXPECT_EQ(config.GetFirstPurchaseItem()->multiplier, 1);
}

TEST_F(RemoteKeysTest, RateButtonAndBannerRecords) {
  // Before any fetch the rate is 0 and the button record is absent, not filled with defaults.
  EXPECT_FLOAT_EQ(config.CampaignTournamentAdsRewardRate(), 0.0f);
  EXPECT_FALSE(config.GetButtonPanelPromo().has_value());
  remote->SetValue(GameRemoteConfig::kCampaignTournamentAdsRewardRate, "12.5");
  // The button is open strictly between 100 and 200, so at 150 there are 50 left.
  remote->SetValue(GameRemoteConfig::kPanelPromoButton, R"({"00": 2, "01": 100, "02": 200})");
  remote->SetValue(GameRemoteConfig::kNewUserNewGame, R"({"00": true, "01": "R2FtZQ==", "02": "aWQ="})");
  ASSERT_TRUE(remote->CompleteFetch(true));
  EXPECT_FLOAT_EQ(config.CampaignTournamentAdsRewardRate(), 12.5f);
  const auto button = config.GetButtonPanelPromo();
  ASSERT_TRUE(button.has_value());
  EXPECT_EQ(button->iconType, 2);
  EXPECT_FALSE(button->IsOpen(100)) << "the start is excluded";
  EXPECT_TRUE(button->IsOpen(101));
  EXPECT_TRUE(button->IsOpen(199));
  EXPECT_FALSE(button->IsOpen(200)) << "the end is excluded";
  EXPECT_EQ(button->TimeRemain(150), 50);
  const auto banner = config.GetNewGameData();
  ASSERT_TRUE(banner.has_value());
  EXPECT_TRUE(banner->enable);
  // The name is handed over exactly as it was sent.
  EXPECT_EQ(banner->gameName, "R2FtZQ==");
}

// Fetching and activating are separate steps. Holding the second exposes the state between them,
// in which the new value must not be readable yet.
TEST_F(RemoteKeysTest, ReadyOnlyOnceActivationHasCompleted) {
  remote->holdActivation = true;
  remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
  ASSERT_TRUE(remote->CompleteFetch(true));
  EXPECT_FALSE(config.IsSyncData()) << "fetched, not yet active";
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 0);
  ASSERT_TRUE(remote->CompleteActivation());
  EXPECT_TRUE(config.IsSyncData());
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Remote data loaded and ready (last fetch time "));
}

TEST_F(RemoteKeysTest, FetchOutcomesAreLoggedAndOnlySuccessMakesReady) {
  // A null status line means that the row checks only the task line. The throttled row's time is
  // in milliseconds, and its expected text stops at the day, so the time of day is not checked.
  const struct {
    FetchResult result;
    const char* taskLine;
    const char* statusLine;
  } cases[] = {
      {{FetchResult::Task::Canceled, FetchResult::Status::Failure, FetchResult::Failure::Error, 0, 0}, "Fetch canceled.", nullptr},
      {{FetchResult::Task::Faulted, FetchResult::Status::Failure, FetchResult::Failure::Unknown, 0, 0},
       "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {{FetchResult::Task::Completed, FetchResult::Status::Pending, FetchResult::Failure::None, 0, 0},
       "Fetch completed successfully!", "Latest Fetch call still pending."},
      {{FetchResult::Task::Faulted, FetchResult::Status::Failure, FetchResult::Failure::Throttled, 1'700'000'000'000, 0},
       "Fetch encountered an error.", "Fetch throttled until 2023-11-14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taskLine);
    // Cleared for each row, since a line logged by an earlier outcome could otherwise satisfy the
    // check.
    logs.clear();
    config.ReloadDataAsync();
    ASSERT_TRUE(remote->CompleteFetchWith(c.result));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.taskLine)) << AllLogs();
    if (c.statusLine) {
      EXPECT_TRUE(Logged(engine::LogLevel::Info, c.statusLine)) << AllLogs();
    }
    // This holds for the completed task as well: its status is still pending, so it does not make
    // the values ready.
    EXPECT_FALSE(config.IsSyncData());
  }
  // A throttled fetch after a successful one leaves the earlier values in use.
  remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "4");
  Refetch();
  config.ReloadDataAsync();
  // Picks the throttled row by position, so the order of the table matters here.
  ASSERT_TRUE(remote->CompleteFetchWith(cases[3].result));
  EXPECT_TRUE(config.IsSyncData());
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 4);
}

// No fake is attached here, so Init falls back to the local backend, which reads its values from
// files.
class LocalValuesFileTest : public servicestest::ServicesFixture {
 protected:
  void TearDown() override {
    GameRemoteConfig::Instance().Reset();
    ServicesFixture::TearDown();
  }
  // Each call resets the shared instance and starts it again, so a values file written just before
  // is read afresh. Two frames are enough for the local fetch and its activation.
  int OlympusMultiplierAfterStart() {
    GameRemoteConfig& config = GameRemoteConfig::Instance();
    config.Reset();
    config.Init(true);  // the local backend
    engine_->StepFrames(2);
    EXPECT_TRUE(config.IsSyncData());
    return config.GetNumberAdsOlympusMultiplier();
  }
};

TEST_F(LocalValuesFileTest, TheDataFoldersFileReplacesTheShippedValuesAndABadOneIsRefused) {
  // Measured while the data folder has no values file, as the baseline for each refused file
  // below.
  const int shipped = OlympusMultiplierAfterStart();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next start. Opening it again later replaces the earlier content.
  std::ofstream(data / platform::LocalRemoteConfig::kDataFileName) << R"({"campaign_olympus_ads_multiplier": "6"})";
  EXPECT_EQ(OlympusMultiplierAfterStart(), 6);
  std::ofstream(data / platform::LocalRemoteConfig::kDataFileName) << R"(["not", "an object"])";
  logs.clear();
  EXPECT_EQ(OlympusMultiplierAfterStart(), shipped);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "RemoteConfig.json rejected"));
  std::ofstream(data / platform::LocalRemoteConfig::kDataFileName) << std::string(40, '[') + std::string(40, ']');
  EXPECT_EQ(OlympusMultiplierAfterStart(), shipped) << "too deep";
  // The plain file has to go first, because a link cannot be created over an existing name.
  std::filesystem::remove(data / platform::LocalRemoteConfig::kDataFileName);
  // The target is a well-formed file with the value 7, so following the link would give a visibly
  // different result.
  std::ofstream(data / "elsewhere.json") << R"({"campaign_olympus_ads_multiplier": 7})";
  std::filesystem::create_symlink(data / "elsewhere.json", data / platform::LocalRemoteConfig::kDataFileName);
  EXPECT_EQ(OlympusMultiplierAfterStart(), shipped) << "never through a symbolic link";
}

}  // namespace
