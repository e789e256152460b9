// The player record's rules: currency setters, magic books, daily resets across a local-day end, the
// one-time take-overs, and the tournament sub-record.
#include <functional>

#include "core/TimeManager.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/data/SaveTestFixture.h"

namespace savetest {
namespace {

// Drives player records through their accessors and compares the results with literal values, the
// saved JSON, recorded events and captured analytics calls. A test works either on the shared
// record from DataUtility::RoammingData() or on a bare PlayerRoammingData of its own. Time comes
// from localClock or from TimeManager objects handed to SaveClock::SetClocks, so a test moves the
// day by setting a clock and then calling RefreshData. Old preferences, assets and save files are
// written before the shared record is first fetched, because the take-overs have already run by
// the time it is returned.
class SaveRecordTest : public SaveFixture {};

// One row per setter call. The value passed in and the value stored are kept apart because only
// some setters clamp: SetMoney(-50) stores 0, while SetCrystal(-1) stores -1.
struct CurrencyCase {
  const char* name;
  // std::function accepts a pointer to a member function and takes the record as its first
  // argument, which lets one loop call every setter.
  std::function<void(PlayerRoammingData&, int)> set;
  std::function<int(const PlayerRoammingData&)> get;
  EventID event;
  const char* analyticsName;  // "" when the setter sends nothing to analytics
  int value;
  // Expected from the getter and, as text, in the analytics user property.
  int stored;
};

TEST_F(SaveRecordTest, CurrencySettersStoreLogAndPostAsTheTableSays) {
  const std::vector<CurrencyCase> cases = {
      {"Money", &PlayerRoammingData::SetMoney, &PlayerRoammingData::Money, EventID::UpdateMoney, "coin", -50, 0},
      {"MoneyUp", &PlayerRoammingData::SetMoney, &PlayerRoammingData::Money, EventID::UpdateMoney, "coin", 70, 70},
      {"Exp", &PlayerRoammingData::SetExp, &PlayerRoammingData::Exp, EventID::UpdateExp, "exp", -5, 0},
      {"TreasureChest", &PlayerRoammingData::SetTreasureChest, &PlayerRoammingData::TreasureChest,
       EventID::TreasureChestChange, "treasure_chest", -3, -3},
      {"PandoraChest", &PlayerRoammingData::SetPandoraChest, &PlayerRoammingData::PandoraChest,
       EventID::PandoraChestChange, "pandora_chest", -2, -2},
      {"Crystal", &PlayerRoammingData::SetCrystal, &PlayerRoammingData::Crystal, EventID::UpdateCrystal, "crystal", -1, -1},
      {"TournamentChest", &PlayerRoammingData::SetTournamentChest, &PlayerRoammingData::TournamentChest,
       EventID::TournamentChestChange, "", -4, -4},
  };
  for (const CurrencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each row: the logged currencies then start at 0, so the reported change
    // equals the size of the value, 70 for 70 and 50 for -50.
    PlayerRoammingData record;
    // Calls pile up across rows, and the checks below index calls[0] and calls[1], which must
    // belong to this row.
    analytics->calls.clear();
    // Has to exist before the setter runs, since the event is posted during that call.
    EventRecorder events(c.event);
    DataUtility::Source = "shop";
    c.set(record, c.value);
    EXPECT_EQ(c.get(record), c.stored);
    ASSERT_EQ(events.params.size(), 1u);
    // any_cast throws when the payload has another type, so this also fixes the event's parameter
    // as an int.
    EXPECT_EQ(std::any_cast<int>(events.params[0]), c.value) << "the event carries the value as given";
    if (*c.analyticsName) {
      ASSERT_EQ(analytics->calls.size(), 2u);
      const auto& change = analytics->calls[0];
      EXPECT_EQ(change.name, c.value < 0 ? "spend_currency" : "earn_currency");
      EXPECT_EQ(change.params["virtual_currency_name"], c.analyticsName);
      EXPECT_EQ(change.params["source"], "shop");
      EXPECT_EQ(change.params["value"].get<double>(), std::abs(c.value)) << "the change to the value as given";
      EXPECT_EQ(analytics->calls[1].kind, "user_property");
      EXPECT_EQ(analytics->calls[1].name, c.analyticsName);
      // The property follows the stored amount and the event the requested one: for SetMoney(-50)
      // the event reports 50 spent and the property says 0.
      EXPECT_EQ(analytics->calls[1].value, std::to_string(c.stored));
      EXPECT_TRUE(DataUtility::Source.empty()) << "the source is handed on once";
    } else {
      EXPECT_TRUE(analytics->calls.empty());
    }
    // The source is static and outlives the row; a setter without analytics may leave it set, and
    // it would then reach the next test.
    DataUtility::Source.clear();
  }
}

TEST_F(SaveRecordTest, NewPlayerStartIsLoggedWithoutASource) {
  DataUtility::Source = "leftover";
  auto record = DataUtility::CreatePlayerData();
  const auto earn = analytics->Of("event", "earn_currency");
  ASSERT_EQ(earn.size(), 1u) << "100 coins earned; 0 experience is no change";
  // The key itself has to be absent; a blank source would not pass.
  EXPECT_FALSE(earn[0].params.contains("source"));
  EXPECT_EQ(earn[0].params["value"].get<double>(), 100.0);
}

TEST_F(SaveRecordTest, NamesAndTutorialCheckpoint) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Also covers the read of the default name below: a getter that posted would make the count 2.
  EventRecorder names(EventID::UpdatePlayerName);
  EXPECT_EQ(record.PlayerNameCostume(), "Player");
  record.SetPlayerNameCostume("Nike");
  EXPECT_EQ(record.PlayerNameCostume(), "Nike");
  EXPECT_EQ(record.DefaultLoginName(), "Player");
  ASSERT_EQ(names.params.size(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(names.params[0]), "Nike");
  // Saving directly puts the record on disk before the next line reads it; the chosen name is
  // stored under "017".
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  EXPECT_EQ(SaveFileJson()["017"], "Nike");

  // Drops what creating the record has logged, so that the single tut_point below comes from
  // SetCompleteTutorial.
  analytics->calls.clear();
  record.SetCompleteTutorial(15);
  EXPECT_TRUE(record.IsCompleteTutorial(15));
  EXPECT_FALSE(record.IsCompleteTutorial(16));
  ASSERT_EQ(analytics->Of("user_property", "tut_point").size(), 1u);
  EXPECT_EQ(analytics->Of("user_property", "tut_point")[0].value, "15");
}

TEST_F(SaveRecordTest, MagicBookCountsGrowOnDemand) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // The starting list ends at index 8; later book types have no slot until they are asked for.
  ASSERT_EQ(record.magicBookQtt->size(), 9u);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::FullJapan), 0);
  // The read itself lengthened the list, from 9 to 23 entries, so even a getter changes the record
  // and what is saved.
  EXPECT_EQ(record.magicBookQtt->size(), 23u);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::DeerhornsArtemis), 1);
  // The starting count is 1, so adding -3 gives -2. No floor is applied, which leaves it to a
  // spending caller to compare the balance first.
  record.AddMagicBook(MagicBookType::TheseussCourage, -3);
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::TheseussCourage), -2) << "counts may go negative";
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::None), 0);
  EXPECT_EQ(record.magicBookQtt->size(), 23u) << "None is no index";

  PlayerRoammingData empty;
  // Returns the index it made room for: index 4 needs 5 entries, and no more are added.
  EXPECT_EQ(empty.CheckCreateMagicBook(MagicBookType::SpellOfHera), 4);
  EXPECT_EQ(empty.magicBookQtt->size(), 5u);
}

TEST_F(SaveRecordTest, SubRecordsAreCreatedOnFirstAccessAndNamedInTheFile) {
  PlayerRoammingData record;
  // Serialising must not go through the creating accessor; a sub-record nobody has asked for is
  // written as null.
  EXPECT_EQ(SaveJson::parse(DataUtility::ToJson(record))["013"], nullptr);
  record.ChestRoammingData().SetNumberOpenChestReceivePandora(4);
  EXPECT_EQ(SaveJson::parse(DataUtility::ToJson(record))["013"]["02"], 4);
}

// Daily resets on the local clock: a reset stores the end of the local day and takes effect at the
// first refresh after that time.
struct DailyCase {
  const char* name;
  std::function<void(PlayerRoammingData&)> use;         // spends today's allowance
  std::function<bool(PlayerRoammingData&)> isFresh;     // the allowance is back
};

// All six allowances are spent in one record and brought back by one RefreshData, which shows that
// the record's refresh reaches each sub-record.
TEST_F(SaveRecordTest, DailyLimitsResetAtTheFirstRefreshAfterTheLocalDayEnds) {
  const std::vector<DailyCase> cases = {
      {"AdPlays",
       [](PlayerRoammingData& r) {
         r.AdUserRoammingData().SetNumberWatchAdPlayRemain(1);
         r.AdUserRoammingData().SetNumberWatchAddailyRewardRemain(3);
       },
       [](PlayerRoammingData& r) {
         // The two counters run in opposite directions: the remaining plays go back up to 5, the
         // daily reward count back to 0.
         return r.AdUserRoammingData().NumberWatchAdPlayRemain() == 5 &&
                r.AdUserRoammingData().NumberWatchAddailyRewardRemain() == 0;
       }},
      {"PurchasesToday",
       [](PlayerRoammingData& r) {
         r.Iap().AddPurchasedId("gems");
         r.Iap().AddPurchasedId("gems");
       },
       [](PlayerRoammingData& r) {
         // Two purchases tell the counts apart: the reset takes today's number from 2 to 0 but
         // must leave the lifetime number alone.
         return r.Iap().TryGetPurchaseNumberInDay("gems") == 0 && r.Iap().TryGetPurchasedNumber("gems") >= 2;
       }},
      {"PandoraPurchases", [](PlayerRoammingData& r) { r.ChestRoammingData().SetNumberBuyPandoraRemain(0); },
       [](PlayerRoammingData& r) { return r.ChestRoammingData().NumberBuyPandoraRemain() == 3; }},
      {"ChristmasDrops",
       [](PlayerRoammingData& r) {
         while (r.ChrismasEventData().CanClaimRewardCampaign()) r.ChrismasEventData().AddNumberRewardCampaign();
         r.ChrismasEventData().SetNumberCandyOpen(2);
       },
       [](PlayerRoammingData& r) {
         return r.ChrismasEventData().NumberRewardCampaignRemain() == 5 && r.ChrismasEventData().NumberCandyOpen() == 0;
       }},
      {"HellAttempts", [](PlayerRoammingData& r) { r.MapUserRomaingData().SetNumberRemainHellMode(0); },
       [](PlayerRoammingData& r) { return r.MapUserRomaingData().NumberRemainHellMode() == 5; }},
      {"PiggyFreeDrop", [](PlayerRoammingData& r) { r.PiggyAdsUserRoamingData().ListPiggyAdsItem().clear(); },
       [](PlayerRoammingData& r) { return r.PiggyAdsUserRoamingData().ListPiggyAdsItem().size() == 1; }},
  };
  // Set before the record is fetched, because the first refresh stores the end of this day as the
  // next reset; 30 seconds of 5 March are left.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 5, 23, 59, 30), false, 86400);
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Read after the first refresh, which may itself have counted a day.
  const int64_t daysBefore = record.Analytics().NumberDayPlay();
  for (const DailyCase& c : cases) c.use(record);

  // Two seconds before midnight. A refresh that reset on every call, not at the stored time, would
  // fail here.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 5, 23, 59, 58), false, 86400);
  record.RefreshData();
  for (const DailyCase& c : cases) EXPECT_FALSE(c.isFresh(record)) << c.name << ": the day has not ended";
  EXPECT_EQ(record.Analytics().NumberDayPlay(), daysBefore);

  // Moving the clock changes nothing by itself: the getters return stored numbers until
  // RefreshData compares the time.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 6, 0, 0, 5), false, 86400);
  for (const DailyCase& c : cases) EXPECT_FALSE(c.isFresh(record)) << c.name << ": not before the refresh";
  record.RefreshData();
  for (const DailyCase& c : cases) EXPECT_TRUE(c.isFresh(record)) << c.name;
  EXPECT_EQ(record.Analytics().NumberDayPlay(), daysBefore + 1);
}

TEST_F(SaveRecordTest, ResetsWaitForAClockAndShortDaysFollowTheConfiguredLength) {
  engine::SceneManager::LoadSceneNow("SaveTestBare");  // no root object, so no clock
  // With no clocks set, SaveClock looks to the root object, and the bare scene has none, so there
  // is no time to read.
  SaveClock::SetClocks(nullptr, nullptr);
  PlayerRoammingData record;
  record.AdUserRoammingData().RefreshData();
  EXPECT_EQ(record.AdUserRoammingData().NumberWatchAdPlayRemain(), 0) << "no root object: no reset";

  // A 1200 s day: the day's end is pulled towards now.
  TimeManager shortDay;
  shortDay.Setup(DateTime::FromCalendar(2024, 3, 5, 12, 0, 0), false, 1200);
  SaveClock::SetClocks(&shortDay, nullptr);
  record.AdUserRoammingData().RefreshData();
  EXPECT_EQ(record.AdUserRoammingData().NumberWatchAdPlayRemain(), 5);
  // By the calendar midnight is 43200 s away from noon; the configured length has to bring the
  // stored reset to within 1200 s.
  EXPECT_LE(record.AdUserRoammingData().NextTimeResetAd() - shortDay.NowInSeconds(), 1200);
}

TEST_F(SaveRecordTest, CheckInOpensOnceTheStoredEndOfDayHasPassed) {
  localClock.Setup(DateTime::FromCalendar(2024, 3, 5, 23, 59, 0), false, 86400);
  SevenDayRewardRoamingData& seven = DataUtility::RoammingData().SevenDayReward();
  ASSERT_TRUE(seven.CanReceiveReward());
  seven.SetDayReceived(1);
  // A claim is recorded in two steps, the day's number and then the time until which the next
  // claim is refused.
  seven.SetNextTimeReceiveSeconds(localClock.EndTimeOfDaySeconds());
  EXPECT_FALSE(seven.CanReceiveReward());
  // Exactly midnight, not a second later, and without a RefreshData: the getter compares the clock
  // itself.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 6, 0, 0, 0), false, 86400);
  EXPECT_TRUE(seven.CanReceiveReward()) << "claimed at 23:59, open again at midnight";

  // The ad index starts at 0 while the claimed count starts at 1. With one day claimed, index 0 is
  // covered and index 1 is not.
  EXPECT_FALSE(seven.CanReceiveRewardAds(1)) << "day 1 is not claimed yet";
  seven.SetDayReceived(7);
  // Sets flags 0 to 5, so index 6 is the one thing still open after all seven days are claimed.
  for (int d = 0; d < 6; ++d) seven.DayReceivedAds()[static_cast<size_t>(d)] = true;
  EXPECT_TRUE(seven.CanReceiveReward()) << "an ad bonus is still open";
  EXPECT_TRUE(seven.CanReceiveRewardAds(6));
  seven.DayReceivedAds()[6] = true;
  EXPECT_TRUE(seven.IsReceivedAllReward());
  EXPECT_FALSE(seven.CanReceiveReward());
}

TEST_F(SaveRecordTest, TournamentCountersResetOnlyOnTheSynchronisedServerClock) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  TournamentRoamingData& tour = record.TournamentRoamingData();
  tour.SetNumberPlayMatch(4);
  tour.SetNumberPlayAdsBonus(2);
  tour.SetNumberPlayIAPBonus(5);

  TimeManager server;
  // The second argument says whether the clock is synchronised. The time alone, already on 6
  // March, must not reset anything.
  server.Setup(DateTime::FromCalendar(2024, 3, 6, 1, 0, 0), false, 86400);
  SaveClock::SetClocks(&localClock, &server);
  record.RefreshData();
  EXPECT_EQ(tour.NumberPlayMatch(), 4) << "not synchronised yet";

  TimeManager synced;
  // Same time as the first server clock, so the flag alone accounts for the different result.
  synced.Setup(DateTime::FromCalendar(2024, 3, 6, 1, 0, 0), true, 86400);
  SaveClock::SetClocks(&localClock, &synced);
  record.RefreshData();
  EXPECT_EQ(tour.NumberPlayMatch(), 0);
  EXPECT_EQ(tour.NumberPlayAdsBonus(), 0);
  EXPECT_EQ(tour.NumberPlayIAPBonus(), 5) << "bought plays are never reset";
  // The next reset is taken from the server clock's day, so moving the local clock does not shift
  // it.
  EXPECT_EQ(tour.NextTimeResetHellSec(), synced.EndTimeOfDaySeconds());
}

TEST_F(SaveRecordTest, StarPointsAreTakenOverFromThePreferenceOnce) {
  engine::PlayerPrefs::SetInt(PlayerRoammingData::kPrefsStarPoint, 7);
  PlayerRoammingData& record = DataUtility::RoammingData();
  EXPECT_EQ(record.TreasureChestStarPoint(), 7);
  EXPECT_TRUE(record.IsConvertTreasureChestStarPoint());

  PlayerRoammingData loaded;
  // The preference still holds 7 here. If the refresh ignored this flag, the 2 points would not
  // survive.
  loaded.SetIsConvertTreasureChestStarPoint(true);
  loaded.SetTreasureChestStarPoint(2);
  loaded.RefreshData();
  EXPECT_EQ(loaded.TreasureChestStarPoint(), 2) << "a record already taken over keeps its points";
}

TEST_F(SaveRecordTest, CampaignProgressIsTakenOverFromTheOldFormatOnce) {
  engine::PlayerPrefs::SetInt(MapUserRomaingData::kPrefsBestScoreHell, 12);
  engine::PlayerPrefs::SetInt(MapUserRomaingData::kPrefsBestScoreGod, 340);
  // The suffix is the stage index, so only stage 1 has a leftover amount; it wins over the asset's
  // 250, and stage 0 takes the asset's 400.
  engine::PlayerPrefs::SetInt("OLYMPUS_MAXCOINDROP_1", 90);
  WriteResource("OlympusLevelsData.json", R"({"stages":[{"coinPerDay":400},{"coinPerDay":250}]})");
  // The old format has one number for all difficulties. 3 opens stages 0 to 3, inclusive, on EASY
  // and NORMAL and leaves HARD closed.
  WriteSaveFile(R"({"unlockedMap":3})");
  MapUserRomaingData& map = DataUtility::RoammingData().MapUserRomaingData();
  for (int stage = 0; stage <= 3; ++stage) {
    EXPECT_TRUE(map.IsUnlocked(DifficultyType::EASY, stage));
    EXPECT_TRUE(map.IsUnlocked(DifficultyType::NORMAL, stage));
    EXPECT_FALSE(map.IsUnlocked(DifficultyType::HARD, stage));
  }
  EXPECT_EQ(map.MapUnlockedCurrent(), 3);
  EXPECT_EQ(map.BestScoreHellMode(), 12);
  EXPECT_EQ(map.BestScoreOlumpusMode(), 340);
  EXPECT_EQ(map.GetCoinRemainOlympus(0, -1), 400) << "no preference: the stage's daily coins";
  EXPECT_EQ(map.GetCoinRemainOlympus(1, -1), 90);

  // A different preference makes a second take-over visible: it would replace the 13 set on the
  // next line.
  engine::PlayerPrefs::SetInt(MapUserRomaingData::kPrefsBestScoreHell, 99);
  map.SetBestScoreHellMode(13);
  map.RefreshData();
  EXPECT_EQ(map.BestScoreHellMode(), 13) << "taken over once";
}

TEST_F(SaveRecordTest, OldAchievementListsAreTakenOverOnce) {
  // The old lists hold identifiers and the quests are keyed by id, so this asset is the only link
  // between them: first_blood becomes quest 9.
  WriteResource("AchievementData.json",
                R"({"achievements":[{"id":4,"identifier":"hunter_10"},{"id":9,"identifier":"first_blood"}]})");
  WriteSaveFile(R"({"unlockedAchievements":["first_blood","hunter_10","retired"],"claimedAchievementRewards":["first_blood","retired"]})");
  QuestUserRoamingData& quests = DataUtility::RoammingData().QuestUserRoamingData();
  // Counted before the first GetOrCreateQuest, which would add a missing quest and so hide a
  // failed take-over.
  ASSERT_EQ(quests.Quests().size(), 2u) << "an identifier the asset no longer knows is skipped";
  EXPECT_TRUE(quests.GetOrCreateQuest(9).Complete());
  EXPECT_TRUE(quests.GetOrCreateQuest(9).Received());
  EXPECT_TRUE(quests.GetOrCreateQuest(4).Complete());
  EXPECT_FALSE(quests.GetOrCreateQuest(4).Received());
  // Quest 4 was unlocked but not claimed in the old lists, which leaves one reward to collect.
  EXPECT_TRUE(quests.CanReceive());
  EXPECT_TRUE(quests.IsConvertData());

  quests.GetOrCreateQuest(4).SetComplete(false);
  quests.RefreshData();
  EXPECT_FALSE(quests.GetOrCreateQuest(4).Complete()) << "taken over once";
  EXPECT_EQ(&quests.GetOrCreateQuest(4), &quests.GetOrCreateQuest(4));
  EXPECT_EQ(quests.Quests().size(), 2u);
}

TEST_F(SaveRecordTest, TakeOverWithEmptyOldListsOnlySetsTheFlag) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // The flag is set even when there is nothing to copy, so later refreshes skip the take-over.
  EXPECT_TRUE(record.QuestUserRoamingData().IsConvertData());
  EXPECT_TRUE(record.QuestUserRoamingData().Quests().empty());
  EXPECT_FALSE(logs.Has("AchievementData")) << "no lookups without old entries";
}

TEST_F(SaveRecordTest, TournamentChoicesAndTheirDefaults) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  (*record.units)[3].SetEquipedCostume(static_cast<int>(TroopClothSets::Spain));
  TournamentRoamingData& tour = record.TournamentRoamingData();

  // Entries cover units 1 to 6 without the horse at index 0, so entry 2 belongs to unit 3. The
  // costume had to be put on before this first call, which builds the list.
  const std::vector<BaseItem>& artifacts = tour.ArtifactChoose();
  ASSERT_EQ(artifacts.size(), 6u);
  EXPECT_EQ(artifacts[0].id, static_cast<int>(ArtifactType::DefaultHunter));
  EXPECT_EQ(artifacts[2].id, static_cast<int>(ArtifactType::SpainBowman));
  EXPECT_EQ(artifacts[2].type, static_cast<int>(ItemType::Artifact));
  (*record.units)[1].SetEquipedCostume(static_cast<int>(TroopClothSets::Roman));
  EXPECT_EQ(tour.ArtifactChoose()[0].id, static_cast<int>(ArtifactType::DefaultHunter)) << "kept once built";

  ASSERT_TRUE(tour.TavrinChoose().has_value());
  EXPECT_EQ(tour.TavrinChoose()->id, static_cast<int>(ArtifactType::HorseNone)) << "worn value 0";

  EXPECT_EQ(tour.MagicbookChoose().size(), 9u);
  // Quantities are spread out into single entries: two of id 0 and one of id 3 become 0, 0, 3.
  tour.SetMagicBookChoose({BaseItem(0, 2, ItemType::MagicBook), BaseItem(3, 1, ItemType::MagicBook)});
  const std::vector<BaseItem> canUse = tour.MagicbookCanUse();
  ASSERT_EQ(canUse.size(), 3u);
  EXPECT_EQ(canUse[0].id, 0);
  EXPECT_EQ(canUse[1].id, 0);
  EXPECT_EQ(canUse[2].id, 3);
  EXPECT_EQ(canUse[2].quantity, 1);
  // Choosing nothing is a choice too: no entry may carry a quantity afterwards, whether or not the
  // list keeps its entries.
  tour.SetMagicBookChoose({});
  for (const BaseItem& b : tour.MagicbookChoose()) EXPECT_EQ(b.quantity, 0);
}

TEST_F(SaveRecordTest, TournamentHorseDefaultTakesAWornHorseCostume) {
  // Small worn values count from 78, so 2 gives 80. Values that are already horse artifact ids, 79
  // and 81, pass unchanged, and 8 is neither, so no item results.
  struct Case {
    int worn;
    int expected;  // -1: no item
  } cases[] = {{0, 78}, {2, 80}, {3, 81}, {79, 79}, {81, 81}, {8, -1}};
  for (const Case& c : cases) {
    // A new player per row, so that no row sees a choice built for an earlier one.
    PlayerRoammingData record = *DataUtility::CreatePlayerData();
    (*record.units)[0].SetEquipedCostume(c.worn);
    const std::optional<BaseItem>& horse = record.TournamentRoamingData().TavrinChoose();
    if (c.expected < 0) {
      EXPECT_FALSE(horse.has_value()) << c.worn;
    } else {
      ASSERT_TRUE(horse.has_value()) << c.worn;
      EXPECT_EQ(horse->id, c.expected) << c.worn;
    }
  }
}

}  // namespace
}  // namespace savetest

namespace savetest {
namespace {

TEST_F(SaveRecordTest, RecordsReadTheRootObjectsClocksByDefault) {
  // Removing the explicit clocks exposes the default look-up through GameSetup.
  SaveClock::SetClocks(nullptr, nullptr);
  GameSetup* setup = GameSetup::Instance();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(SaveClock::Local(), &setup->TimeLocal());
  EXPECT_EQ(SaveClock::Utc(), &setup->TimeUTC());
  // The root object goes with its scene, and Local() must turn null at once; a remembered pointer
  // would dangle.
  engine::SceneManager::LoadSceneNow("SaveTestBare");
  EXPECT_EQ(SaveClock::Local(), nullptr);
}

}  // namespace
}  // namespace savetest
