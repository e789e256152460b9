/*
 * Tests the path of a remote value from the service to the typed getters of the GameRemoteConfig
 * singleton. Values staged on a fake backend stay invisible until a fetch completes with success;
 * after that the getters parse them, keep the result and use fallbacks for what is absent or
 * unreadable. Most tests complete the fake's fetch by hand, so they can look at the state while it
 * is pending. The local backend is tested with a running engine, since its reply comes on a later
 * frame. The last tests cover promotion lists, whose records name further remote values by key.
 */
#include <memory>
#include <string>

#include "AssetTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace {

using assettest::AssetFixture;

constexpr auto kDemeterSet = static_cast<TroopClothSets>(1);
constexpr auto kArtemis = static_cast<MagicBookType>(0);

class RemoteConfig : public AssetFixture {
 protected:
  // This is the shared instance, not one per test. Reset() and SetBackend() change it in place, so
  // the reference stays usable after them.
  GameRemoteConfig& config = GameRemoteConfig::Instance();

  // Stages a value for the getters that ExpectDefaults() checks, each different from its fallback,
  // so a value that leaks through too early is noticed.
  void StageEverything() {
    remote->SetValue(GameRemoteConfig::kCampaignStageBalance, R"({"00": 0.6})");
    remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
    // The blanks around the number are deliberate: the integer must still be read as 4.
    remote->SetValue(GameRemoteConfig::kCampaignEndlessAdsMultiplier, " 4 ");
    remote->SetValue(GameRemoteConfig::kCampaignEndlessRewardMultiplier, "5");
    remote->SetValue(GameRemoteConfig::kCampaignLimitMagicbookAds, "6");
    remote->SetValue(GameRemoteConfig::kCampaignHomeAdsRewardMultiplier, "2");
    remote->SetValue(GameRemoteConfig::kFirstPurchase, R"({"00": 2, "01": 7, "02": true, "03": 100})");
    // The record for set 4 comes first so that a lookup of set 1 has to match the id instead of
    // taking the first entry.
    remote->SetValue(GameRemoteConfig::kPriceArtifact, R"([{"00": 4, "01": 1}, {"00": 1, "01": 4200, "03": true}])");
    remote->SetValue(GameRemoteConfig::kPriceMagicBook, R"([{"00": 0, "01": 250, "02": 12}])");
    remote->SetValue(GameRemoteConfig::kCampaignBonusStats, R"([{"00": "StageScenario_07_normal", "01": 0.35}])");
    remote->SetValue(GameRemoteConfig::kCampaignTryArtifact, R"([{"00": 1, "01": 4, "02": 8, "03": 1}])");
  }

  // States what callers see while no fetch has succeeded. Ad counts and the magic book limit fall
  // back to 0 but the reward multipliers to 1, which leaves a reward unchanged when multiplied.
  // Records come back empty, and the spell chance is whatever fallback the caller passes in.
  void ExpectDefaults() {
    EXPECT_FALSE(config.IsSyncData());
    EXPECT_FLOAT_EQ(config.GetCampaignAllySpellChange(0.25f), 0.25f);
    EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 0);
    EXPECT_EQ(config.GetNumberAdsEndlessMultiplier(), 0);
    EXPECT_EQ(config.CampaignEndlessRewardMultiplier(), 1);
    EXPECT_EQ(config.GetCampaignLimitMagicbookAds(), 0);
    EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 1);
    EXPECT_FALSE(config.GetFirstPurchaseItem().has_value());
    EXPECT_FALSE(config.GetArtifactPriceItem(kDemeterSet).has_value());
    EXPECT_FALSE(config.GetMagicBookPriceItem(kArtemis).has_value());
    EXPECT_FALSE(config.GetStageBonusStats("StageScenario_07_normal").has_value());
    EXPECT_FALSE(config.GetTryFullArtifact().has_value());
    EXPECT_FALSE(config.GetString(GameRemoteConfig::kCampaignOlympusAdsMultiplier).has_value());
  }
};

TEST_F(RemoteConfig, DefaultsUntilAFetchSucceedsThenRemoteValues) {
  StageEverything();
  ExpectDefaults();  // staged on the service, but nothing fetched yet
  // The fixture has already started a fetch, so there is one to complete. CompleteFetch() returns
  // false when none is pending.
  ASSERT_TRUE(remote->CompleteFetch(false));
  ExpectDefaults();  // a failed fetch changes nothing
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Fetch encountered an error."), 1);

  // The failed reply used up the pending fetch, so a new one has to be started before anything can
  // succeed.
  config.ReloadDataAsync();
  MakeRemoteReady();
  EXPECT_FLOAT_EQ(config.GetCampaignAllySpellChange(0.25f), 0.6f);
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3);
  EXPECT_EQ(config.GetNumberAdsEndlessMultiplier(), 4);
  EXPECT_EQ(config.CampaignEndlessRewardMultiplier(), 5);
  EXPECT_EQ(config.GetCampaignLimitMagicbookAds(), 6);
  EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 2);

  const auto first = config.GetFirstPurchaseItem();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->multiplier, 2);
  EXPECT_EQ(first->dayDuration, 7);
  EXPECT_TRUE(first->isEnable);
  EXPECT_EQ(first->requireVersionCode, 100);

  const auto demeter = config.GetArtifactPriceItem(kDemeterSet);
  ASSERT_TRUE(demeter.has_value()) << "the first entry of that set, not the first entry";
  EXPECT_EQ(demeter->price, 4200);
  // The record has no "02" member, so canSpend reads as false.
  EXPECT_FALSE(demeter->canSpend);
  EXPECT_TRUE(demeter->canPurchase);
  EXPECT_FALSE(config.GetArtifactPriceItem(static_cast<TroopClothSets>(5)).has_value());

  const auto artemis = config.GetMagicBookPriceItem(kArtemis);
  ASSERT_TRUE(artemis.has_value());
  EXPECT_EQ(artemis->Price(), 250);
  EXPECT_EQ(artemis->Duration(), 12);

  EXPECT_FLOAT_EQ(config.GetStageBonusStats("StageScenario_07_normal")->statsBonus, 0.35f);
  EXPECT_FALSE(config.GetStageBonusStats("StageScenario_08_normal").has_value());
  const auto offers = config.GetTryFullArtifact();
  ASSERT_TRUE(offers.has_value());
  ASSERT_EQ(offers->size(), 1u);
  EXPECT_EQ(static_cast<int>(offers->at(0).troopClothType), 8);
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
}

TEST_F(RemoteConfig, ReadyWithoutKeysGivesNoValues) {
  MakeRemoteReady();
  EXPECT_FLOAT_EQ(config.GetCampaignAllySpellChange(0.25f), 0.25f);
  EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 1) << "ready: a missing value reads its fallback";
  EXPECT_FALSE(config.GetTryFullArtifact().has_value());
  EXPECT_FALSE(config.GetFirstPurchaseItem().has_value());
  // A key the service does not have is a normal case and is not logged, unlike a value that cannot
  // be read.
  EXPECT_EQ(logs.Errors(), 0);
}

// Each key is broken in its own way: text instead of a number, a member of the wrong type, cut-off
// JSON, an object where a list is expected, and blank text. The getters must still return
// fallbacks or nothing.
TEST_F(RemoteConfig, UnreadableValuesAreLoggedOnceAndTreatedAsAbsent) {
  remote->SetValue(GameRemoteConfig::kCampaignHomeAdsRewardMultiplier, "two");
  remote->SetValue(GameRemoteConfig::kFirstPurchase, R"({"00": "two"})");
  remote->SetValue(GameRemoteConfig::kPriceArtifact, "[{");
  remote->SetValue(GameRemoteConfig::kPriceMagicBook, R"({"00": 0})");
  remote->SetValue(GameRemoteConfig::kCampaignStageBalance, "   ");
  MakeRemoteReady();
  // The second pass asks for the same values again. The counts of 1 below hold only if a failed
  // parse is remembered and not repeated with a new message.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 1) << "unreadable: the fallback";
    EXPECT_FALSE(config.GetFirstPurchaseItem().has_value());
    EXPECT_FALSE(config.GetArtifactPriceItem(kDemeterSet).has_value());
    EXPECT_FALSE(config.GetMagicBookPriceItem(kArtemis).has_value());
    EXPECT_FLOAT_EQ(config.GetCampaignAllySpellChange(0.3f), 0.3f);
  }
  EXPECT_EQ(logs.Errors("[RemoteConfig] campaign_home_ads_reward_multiplier is not an integer"), 1);
  EXPECT_EQ(logs.Errors("[RemoteConfig] first_purchase rejected: first_purchase.00: expected an integer"), 1);
  EXPECT_EQ(logs.Errors("[RemoteConfig] price_artifact is not valid JSON"), 1);
  EXPECT_EQ(logs.Errors("[RemoteConfig] price_magic_book rejected: price_magic_book: expected a list"), 1);
  // Five values are unusable but four errors are expected, because the blank one counts as absent
  // without a message.
  EXPECT_EQ(logs.Errors(), 4) << logs.AllErrors();
}

TEST_F(RemoteConfig, RecordsTolerateNewerMembers) {
  // The unknown "99" member must be skipped. If it caused a rejection, adding a member to the
  // remote data would cost older builds the whole list.
  remote->SetValue(GameRemoteConfig::kPriceMagicBook, R"([{"00": 0, "01": 9, "99": "later"}])");
  MakeRemoteReady();
  ASSERT_TRUE(config.GetMagicBookPriceItem(kArtemis).has_value());
  EXPECT_EQ(config.GetMagicBookPriceItem(kArtemis)->Price(), 9);
}

TEST_F(RemoteConfig, ValuesAreCachedUntilTheNextFetchActivatesNewOnes) {
  remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
  MakeRemoteReady();
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3);
  remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "7");
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3) << "staged, not fetched";
  config.ReloadDataAsync();
  // The first fetch was started by the fixture and the second by the reload.
  EXPECT_EQ(remote->fetchCount(), 2);
  EXPECT_TRUE(config.IsSyncData()) << "a reload keeps the last good values meanwhile";
  // The 7 is staged and its fetch is under way, yet 3 is served until that fetch completes.
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3);
  ASSERT_TRUE(remote->CompleteFetch(true));
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 7);
}

TEST_F(RemoteConfig, UnavailableFrameworkNeverFetches) {
  // The fixture has already set the instance up with its own backend, so that state is dropped
  // before Init(false) is tried.
  config.Reset();
  auto fake = std::make_shared<platform::FakeRemoteConfig>();
  fake->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
  config.SetBackend(fake);
  config.Init(false);
  // An explicit reload must respect the failed availability check too, not just Init().
  config.ReloadDataAsync();
  EXPECT_EQ(fake->fetchCount(), 0);
  // False confirms that no fetch is pending on the fake.
  EXPECT_FALSE(fake->CompleteFetch(true));
  ExpectDefaults();
}

TEST_F(RemoteConfig, RepliesOfAReplacedBackendAreIgnored) {
  remote->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "3");
  auto replacement = std::make_shared<platform::FakeRemoteConfig>();
  config.SetBackend(replacement);
  // The fetch started before the swap is still pending on the old backend, so completing it
  // returns true. Its reply must not mark the config as ready, since the replacement has delivered
  // nothing.
  ASSERT_TRUE(remote->CompleteFetch(true));
  EXPECT_FALSE(config.IsSyncData());
  config.Init(true);
  // Staging after Init() is early enough: the fake's values are taken when the fetch completes,
  // not when it starts.
  replacement->SetValue(GameRemoteConfig::kCampaignOlympusAdsMultiplier, "8");
  ASSERT_TRUE(replacement->CompleteFetch(true));
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 8);
}

// The cases pin down the rule: multiplier and dayDuration must not be 0, and the version must be
// at least requireVersionCode. The bound is inclusive, so a requirement of 100 accepts version 100
// and refuses 99. isEnable plays no part in the result, as the last case is valid with it false.
TEST_F(RemoteConfig, FirstPurchaseValidity) {
  struct Case {
    FirstPurchaseItem item;
    int version;
    bool valid;
  };
  const Case cases[] = {
      {{2, 7, true, 0}, 1, true},    {{2, 7, true, 100}, 100, true}, {{2, 7, true, 100}, 99, false},
      {{0, 7, true, 0}, 1, false},   {{2, 0, true, 0}, 1, false},    {{2, 7, false, -5}, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.item.IsValid(c.version), c.valid)
        << c.item.multiplier << " " << c.item.dayDuration << " " << c.item.requireVersionCode << " @" << c.version;
}

// The local backend answers on the next frame with the values of its resource file.
class LocalRemoteConfigTest : public AssetFixture {
 protected:
  // Loads an empty scene into a real engine so that frames can be stepped. The closing Reset()
  // drops the fake backend installed by the base fixture; Init() picks the local backend when none
  // is set.
  void SetUp() override {
    AssetFixture::SetUp();
    engine::SceneManager::RegisterScene("RemoteConfigEmpty", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 64.0});
    engine::SceneManager::LoadSceneNow("RemoteConfigEmpty");
    GameRemoteConfig::Instance().Reset();
  }
  // Undoes the set-up in reverse. The singleton outlives the engine, so it is reset while the
  // engine still exists, and the base fixture goes last.
  void TearDown() override {
    GameRemoteConfig::Instance().Reset();
    engine_.reset();
    AssetFixture::TearDown();
  }
  // Held by pointer so that TearDown() decides when the engine ends, between the config reset and
  // the base teardown.
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalRemoteConfigTest, ServesItsResourceValuesFromTheNextFrame) {
  GameRemoteConfig& config = GameRemoteConfig::Instance();
  config.Init(true);  // no backend set: the local one
  // Init() has started the fetch, but the reply waits for a frame, so the getters still give their
  // fallbacks here.
  EXPECT_FALSE(config.IsSyncData());
  EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 1);
  engine_->StepFrames(1);
  ASSERT_TRUE(config.IsSyncData());
  EXPECT_EQ(config.CampaignHomeAdsRewardMultiplier(), 2);
  EXPECT_EQ(config.GetNumberAdsOlympusMultiplier(), 3) << "a non-string value is served as its JSON text";
  ASSERT_TRUE(config.GetArtifactPriceItem(static_cast<TroopClothSets>(1)).has_value());
  EXPECT_EQ(config.GetArtifactPriceItem(static_cast<TroopClothSets>(1))->price, 4200);
  EXPECT_FALSE(config.GetTryFullArtifact().has_value());
}

// A missing file is treated as an empty set of values: nothing is logged, fetch and activation
// succeed, and a lookup finds nothing.
TEST_F(LocalRemoteConfigTest, MissingValuesFileServesNothing) {
  auto local = platform::LocalRemoteConfig::FromResource("settings/NoSuchFile");
  EXPECT_EQ(logs.Errors(), 0) << logs.AllErrors();
  bool answered = false, result = false;
  // The callback writes to locals by reference, so the frame that delivers it has to be stepped
  // before this test returns.
  local->Fetch([&](const platform::FetchResult& r) {
    answered = true;
    result = r.lastFetchStatus == platform::FetchResult::Status::Success;
  });
  EXPECT_FALSE(answered) << "never inside the call";
  engine_->StepFrames(1);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(result);
  bool activated = false;
  // Activate() answers before it returns, unlike Fetch(), so no frame is stepped before the check.
  local->Activate([&](bool ok) { activated = ok; });
  EXPECT_TRUE(activated);
  EXPECT_FALSE(local->GetValue(GameRemoteConfig::kCampaignHomeAdsRewardMultiplier).has_value());
}

}  // namespace

namespace {

// Reuses the fixture's config reference and fake backend under a suite name of its own.
class RemotePromotions : public RemoteConfig {};

TEST_F(RemotePromotions, ListsFollowTheirOrderCarryTheirKeysAndSkipMissingOnes) {
  // Each list record gives the key of another remote value in "00" and its place in "01". The
  // order here is 2, 1, 0, so an unsorted result would start with promo_b. promo_gone would come
  // first, but no value is staged for it and it is left out.
  remote->SetValue(GameRemoteConfig::kPopupPromoList,
                   R"([{"00": "promo_b", "01": 2}, {"00": "promo_a", "01": 1}, {"00": "promo_gone", "01": 0}])");
  remote->SetValue("promo_a", R"({"04": "com.game.bundle_a", "06": [{"00": 0, "01": 500, "02": 0}], "010": 1893456000})");
  remote->SetValue("promo_b", R"({"00": 9, "01": 21, "05": {"00": 0, "01": 300, "02": 0}, "06": [],
                                 "011": [{"00": [{"00": 2, "01": 1, "02": 2}]}], "013": "promo/name_b"})");
  EXPECT_FALSE(config.GetListPopupPromo());  // not ready yet
  MakeRemoteReady();

  const auto list = config.GetListPopupPromo();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u) << logs.AllErrors();
  // The promotion's own JSON does not contain this key; it is carried over from the list record.
  EXPECT_EQ((*list)[0].PopupKey(), "promo_a");
  EXPECT_EQ((*list)[1].PopupKey(), "promo_b");
  const PopupPromoItem& a = (*list)[0];
  EXPECT_TRUE(a.CanPurchase());
  EXPECT_EQ(a.timeEndSecs, 1893456000);
  ASSERT_TRUE(a.items);
  EXPECT_EQ((*a.items)[0].quantity, 500);
  const PopupPromoItem& b = (*list)[1];
  EXPECT_TRUE(b.CanLimitTimeInDay());
  ASSERT_TRUE(b.items);  // an empty list is still a list
  EXPECT_TRUE(b.items->empty());
  ASSERT_TRUE(b.spendItem);
  EXPECT_EQ(b.spendItem->quantity, 300);
  ASSERT_EQ(b.selectItems.size(), 1u);
  EXPECT_EQ(b.promoNameKey, "promo/name_b");

  ASSERT_TRUE(config.GetPopupPromoItem("com.game.bundle_a"));
  EXPECT_EQ(config.GetPopupPromoItem("com.game.bundle_a")->PopupKey(), "promo_a");
  // promo_b has no product id, so an empty id must be refused and not matched against it.
  EXPECT_FALSE(config.GetPopupPromoItem(""));
  EXPECT_FALSE(config.GetPanelPromoItem("com.game.bundle_a"));  // the other list
  // Nothing is staged for the panel list, so there is no list at all, which differs from a list
  // that is present but empty.
  EXPECT_FALSE(config.GetListPanelPromo());
}

TEST_F(RemotePromotions, AnEmptyListIsReadAgainWhileABuiltOneIsKept) {
  remote->SetValue(GameRemoteConfig::kPanelPromoList, R"([{"00": "promo_x", "01": 0}])");
  MakeRemoteReady();
  ASSERT_TRUE(config.GetListPanelPromo());
  EXPECT_TRUE(config.GetListPanelPromo()->empty());  // the key names nothing
  // The count depends on the two calls above, each of which read the key once. Another call to
  // GetListPanelPromo() before this line would change it.
  EXPECT_EQ(remote->GetValueReads("promo_x"), 2);     // the empty list did not count: read again

  remote->SetValue("promo_x", R"({"04": "com.game.x"})");
  config.ReloadDataAsync();
  MakeRemoteReady();
  ASSERT_TRUE(config.GetListPanelPromo());
  EXPECT_EQ(config.GetListPanelPromo()->size(), 1u);
  // Taken after the list was built, so a later rise would mean that it was built again.
  const int reads = remote->GetValueReads("promo_x");
  EXPECT_EQ(config.GetListPanelPromo()->front().productId, "com.game.x");
  EXPECT_EQ(remote->GetValueReads("promo_x"), reads);  // a built list is kept
}

}  // namespace
