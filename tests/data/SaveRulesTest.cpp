// Id conversions, unit records and costumes, the small sub-records' rules, the operator record, and
// the local analytics backend.
#include <sys/stat.h>

#include <cctype>
#include <sstream>

#include "core/screens/PanelController.h"
#include "data/ConvertData.h"
#include "data/GameDataUtility.h"
#include "data/DataUtility.h"
#include "data/records/EventServerRoamingData.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/BattleEventTierPack.h"
#include "platform/analytics/LocalAnalytics.h"
#include "tests/data/SaveTestFixture.h"
#include "tutorial/Tutorial.h"

namespace savetest {
namespace {

// Checks the conversion tables and the small rules of the sub-records by direct calls, mostly on
// records built inside the test. Fallbacks are checked twice, through the returned value and
// through the captured log line. Where something has to reach disk, the test requests a save, lets
// time pass with Step and then reads the file or the preferences back. Several subjects keep
// static state, such as the statistics cache, the stored operator record and the analytics switch,
// so tests unload or set it again before relying on it.
class SaveRulesTest : public SaveFixture {};

TEST_F(SaveRulesTest, ArtifactSetAndUnitConversions) {
  using A = ArtifactType;
  using S = TroopClothSets;
  using U = UnitType;
  // Each row is read in both directions: artifact to unit and set, then set and unit back to the
  // artifact.
  struct Case {
    A artifact;
    U unit;
    S set;
  } cases[] = {
      {A::DemeterHunter, U::Hunter, S::Demeter},       {A::HadesCyclops, U::Cyclops, S::Hades},
      {A::DefaultHoplite, U::Hoplite, S::None},        {A::ChinaHunter, U::Hunter, S::China},
      {A::ChrismasCyclops, U::Cyclops, S::Noel},       {A::HorseIron, U::TavrinHorse, S::Hourse},
      {A::EgyptHunter, U::Hunter, S::Egypt},           {A::JapanCyclops, U::Cyclops, S::Japan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ArtifactTypeName(c.artifact));
    EXPECT_EQ(ConvertData::GetUnitTypeArtifact(c.artifact), c.unit);
    EXPECT_EQ(ConvertData::GetTroopsClothSetsArtifact(c.artifact), c.set);
    // Horse artifacts convert one way only. The way back answers None for the horse, as the checks
    // after the loop show.
    if (c.unit != U::TavrinHorse) {
      EXPECT_EQ(ConvertData::GetArtifactType(c.set, c.unit), c.artifact) << "and back";
    }
  }
  EXPECT_EQ(ConvertData::GetArtifactType(S::Hourse, U::TavrinHorse), A::None);
  // Wearing no set still names an artifact for a troop, its default one; a unit without costumes,
  // such as Zeus, gives None.
  EXPECT_EQ(ConvertData::GetArtifactType(S::None, U::Bowman), A::DefaultBowman);
  EXPECT_EQ(ConvertData::GetArtifactType(S::Spain, U::Zeus), A::None);
  EXPECT_EQ(ConvertData::GetArtifactType(S::Egypt, U::TavrinHorse), A::None);
  EXPECT_EQ(ConvertData::GetArtifactDefault(U::Priest), A::DefaultPriest);
  EXPECT_EQ(ConvertData::GetArtifactDefault(U::Hermes), A::None);
  EXPECT_EQ(ConvertData::GetPriorityType(U::TavrinHorse), PriorityUnitType::TavrinHorse);
  EXPECT_EQ(ConvertData::GetPriorityType(U::Zeus), PriorityUnitType::Default);
  EXPECT_EQ(ConvertData::GetMagicBookType(S::Noel), MagicBookType::FullChrismas);
  EXPECT_EQ(ConvertData::GetMagicBookType(S::Japan), MagicBookType::FullJapan);
  EXPECT_EQ(ConvertData::GetMagicBookType(S::Hourse), MagicBookType::None);

  // Out of range: the fallback, logged, never an out-of-range read.
  EXPECT_EQ(ConvertData::GetUnitTypeArtifact(A::None), U::None);
  // The fallback is Demeter, a real set, so a caller cannot recognise a bad id from the result.
  // Only the log line tells.
  EXPECT_EQ(ConvertData::GetTroopsClothSetsArtifact(static_cast<A>(500)), S::Demeter);
  EXPECT_TRUE(logs.HasError("Not implement: None"));
  EXPECT_TRUE(logs.HasError("Not implement: 500"));
}

TEST_F(SaveRulesTest, TreasureAndQuestTargetConversions) {
  EXPECT_EQ(ConvertData::GetTroopsClothSetsTreasure(TreasureItems::AresHunter), TroopClothSets::Ares);
  // Coins belong to no set and get the same Demeter fallback, so a caller has to know that it
  // holds an artifact before using the result.
  EXPECT_EQ(ConvertData::GetTroopsClothSetsTreasure(TreasureItems::Coins), TroopClothSets::Demeter);
  EXPECT_EQ(ConvertData::GetMagicBookType(TreasureItems::TheAuraOfZeus), MagicBookType::TheAuraOfZeus);
  // Here the fallback is None, so a treasure that is no book can be told from the result as well
  // as from the log.
  EXPECT_EQ(ConvertData::GetMagicBookType(TreasureItems::DemeterHunter), MagicBookType::None);
  EXPECT_TRUE(logs.HasError("[Data] Not implement treasure: DemeterHunter"));

  using Q = QuestTargetType;
  EXPECT_EQ(ConvertData::GetUnitType(Q::Cyclops), UnitType::Cyclops);
  EXPECT_EQ(ConvertData::GetUnitType(Q::Brasswick), UnitType::TavrinHorse);
  EXPECT_EQ(ConvertData::GetUnitType(Q::Hermes), UnitType::None);
  EXPECT_EQ(ConvertData::GetClothType(Q::ChrismasArtifact), TroopClothSets::Noel);
  EXPECT_EQ(ConvertData::GetClothType(Q::Gold), TroopClothSets::None);
  EXPECT_TRUE(ConvertData::IsDifficultyValid(DifficultyType::NONE, Q::HellMode));
  EXPECT_FALSE(ConvertData::IsDifficultyValid(DifficultyType::HARD, Q::EasyMode));
  EXPECT_TRUE(ConvertData::IsDifficultyValid(DifficultyType::NORMAL, Q::ConsecutiveNormalMode));
  // A number outside the known difficulties must be answered with false, not used as an index.
  EXPECT_FALSE(ConvertData::IsDifficultyValid(static_cast<DifficultyType>(7), Q::EasyMode));
  // Levels round down: 59 is one short of the next level and still counts as 5.
  EXPECT_EQ(ConvertData::GetSkillLevel(59), 5);
  // This and the next check fix the end and the size of two enums, so adding a value fails here
  // and points to the conversions that need a new entry.
  EXPECT_EQ(ConvertData::EnumToListString<TroopClothSets>().back(), "Japan");
  EXPECT_EQ(ConvertData::EnumCount<QuestTargetType>(), 52);
}

TEST_F(SaveRulesTest, PriceBeforeDiscount) {
  // The result undoes a discount. Whole prices are divided: 120 / 0.5 = 240 and 3 / 0.75 = 4. With
  // cents the result is not the plain quotient 9.98 but 8.99, which equals 4 / 0.5 with the .99
  // kept. Currency text and the decimal comma stay. Text that does not hold one readable number,
  // and 100 percent, which would divide by zero, come back unchanged.
  struct Case {
    const char* text;
    float percent;
    const char* expected;
  } cases[] = {
      {"$4.99", 50, "$8.99"}, {"120 kr", 50, "240 kr"}, {"4,99 €", 50, "8,99 €"}, {"US$ 3", 25, "US$ 4"},
      {"free", 50, "free"},   {"$1.2.3", 50, "$1.2.3"}, {"$5", 100, "$5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertData::ChangePriceLocal(c.text, c.percent), c.expected) << c.text;
  EXPECT_TRUE(logs.HasError("Price without a number: free"));
}

TEST_F(SaveRulesTest, CostumeTemplateNames) {
  UnitRoammingData hunter;
  hunter.prefabName = "Hunter";
  hunter.SetEquipedCostume(static_cast<int>(TroopClothSets::Roman));
  EXPECT_EQ(hunter.PrefabName(), "Roman_Hunter");
  // Not every set has templates of its own; with Ares the plain name is used, without a prefix.
  hunter.SetEquipedCostume(static_cast<int>(TroopClothSets::Ares));
  EXPECT_EQ(hunter.PrefabName(), "Hunter");
  // A set on trial takes precedence over the equipped Ares in the name, the troop type and the
  // worn check.
  hunter.SetTroopClothTrial(TroopClothSets::China);
  EXPECT_EQ(hunter.PrefabName(), "China_Hunter");
  EXPECT_EQ(hunter.TroopNameType(), AllTroopName::China_Hunter);
  EXPECT_TRUE(hunter.IsEquipedCloth(TroopClothSets::China));
  // Ending the trial uncovers the equipped costume again, and Ares gives the plain name.
  hunter.SetTroopClothTrial(TroopClothSets::None);
  EXPECT_EQ(hunter.PrefabName(), "Hunter");
  // The unit type follows from the stored base name, not from the composed one, so costumes do not
  // affect it.
  EXPECT_EQ(hunter.GetUnitType(), UnitType::Hunter);

  UnitRoammingData horse;
  horse.prefabName = "TavrinHorse";
  // Takes a horse artifact id: 80 adds a suffix, while 78 is the plain horse and adds none.
  EXPECT_EQ(horse.GetPrefabNameHourse(80), "TavrinHorse_silver");
  EXPECT_EQ(horse.GetPrefabNameHourse(78), "TavrinHorse");
  EXPECT_EQ(horse.GetUnitType(), UnitType::TavrinHorse);
}

TEST_F(SaveRulesTest, SkillLevelsGrowOnDemand) {
  UnitRoammingData unit;
  // Reading index 5 of a unit without levels lengthens the list to 6 entries, so later reads have
  // a slot to use.
  EXPECT_EQ(unit.GetEnhanceSkillLevel(5), 0);
  EXPECT_EQ(unit.enhanceSkillLevels->size(), 6u);
  unit.SetEnhanceSkillLevel(2, 59);
  EXPECT_EQ(unit.GetSkillLevel(2), 5);
  // 59 is the last value below the maximum and 60 the first at it, so the pair pins the boundary.
  EXPECT_FALSE(unit.IsSkillMaxLevel(2));
  unit.SetEnhanceSkillLevel(2, 60);
  EXPECT_TRUE(unit.IsSkillMaxLevel(2));
  // Counts the skills that have reached the given value; only skill 2 has.
  EXPECT_EQ(unit.GetNumberSkillLevelReached(60), 1);
  // A negative index has to be caught before the list is lengthened or read.
  EXPECT_EQ(unit.GetEnhanceSkillLevel(-1), 0);
  unit.talentLevels = std::vector<int>{0, 0};
  // The unit's own length decides: of three values the first two are copied and the 6 is dropped.
  unit.TryAssignTalentLvls({4, 5, 6});
  EXPECT_EQ(*unit.talentLevels, (std::vector<int>{4, 5}));
}

TEST_F(SaveRulesTest, ArtifactsAreOwnedPerUnitAndFullSetsNeedSixWearers) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Registered before the unlock, which posts its event during the call.
  EventRecorder unlocked(EventID::UnlockArtifact);
  record.UnlockArtifact(ArtifactType::SpainBowman, "shop", true);
  EXPECT_TRUE(record.IsArtifactUnlocked(ArtifactType::SpainBowman));
  EXPECT_FALSE(record.IsArtifactUnlocked(ArtifactType::SpainHunter));
  // The last argument of UnlockArtifact is true here, and the artifact is worn at once as well as
  // owned.
  EXPECT_EQ((*record.units)[3].EquipedCostumeType(), TroopClothSets::Spain);
  ASSERT_EQ(unlocked.params.size(), 1u);
  EXPECT_EQ(std::any_cast<ArtifactType>(unlocked.params[0]), ArtifactType::SpainBowman);
  const auto events = analytics->Of("event", "artifact_unclocked");
  ASSERT_EQ(events.size(), 1u);
  // The artifact is reported in parts; the character is the bowman's index in the units list.
  EXPECT_EQ(events[0].params["character"], 3);
  EXPECT_EQ(events[0].params["content"], 8);
  EXPECT_EQ(events[0].params["content_type"], "shop");

  // True means that at least one troop gained the set. The bowman already owns it, so a partly
  // owned set still counts as a change.
  EXPECT_TRUE(record.UnlockAllArtifact(TroopClothSets::Spain, "event"));
  EXPECT_FALSE(record.UnlockAllArtifact(TroopClothSets::Spain, "event")) << "every troop owns it already";
  EXPECT_FALSE((*record.units)[0].IsUnclockedCloth(TroopClothSets::Spain)) << "the horse is left out";
  EXPECT_EQ(record.GetUnitClothUnlocked(TroopClothSets::Spain).size(), 6u);

  // Five of the six troops wear the set, which is not enough; the sixth tips the result. The horse
  // at index 0 takes no part.
  for (int u = 1; u <= 5; ++u) (*record.units)[static_cast<size_t>(u)].SetEquipedCostume(static_cast<int>(TroopClothSets::Demeter));
  EXPECT_FALSE(record.IsFullClothEquiped(TroopClothSets::Demeter));
  (*record.units)[6].SetEquipedCostume(static_cast<int>(TroopClothSets::Demeter));
  EXPECT_TRUE(record.IsFullClothEquiped(TroopClothSets::Demeter));
  EXPECT_FALSE(record.IsFullClothEquiped(TroopClothSets::None));
  // The static form takes the unit list from outside and has to accept a null one.
  EXPECT_FALSE(PlayerRoammingData::IsFullClothEquiped(TroopClothSets::Demeter, nullptr));

  std::vector<UnitRoammingData> clones = record.CloneUnits();
  // Changing the copy would show in the record if the two shared storage.
  clones[1].prefabName = "Changed";
  EXPECT_EQ((*record.units)[1].prefabName, "Hunter") << "deep copies";
}

TEST_F(SaveRulesTest, HorseCostumesReadBackThroughTheGenericOperations) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  record.UnlockArtifact(ArtifactType::HorseSilver, "tournament_chest", true);
  EXPECT_TRUE(record.IsArtifactUnlocked(ArtifactType::HorseSilver));
  EXPECT_FALSE(record.IsArtifactUnlocked(ArtifactType::HorseIron));
  EXPECT_TRUE(DataUtility::TourV2CheckOwnedHorse(ArtifactType::HorseSilver));
  // The horse's costume is stored as the artifact id itself, whereas troops store the number of a
  // set.
  EXPECT_EQ((*record.units)[0].EquipedCostume(), 80);

  DataUtility::TourV2UnlockHorse(ArtifactType::HorseBronze, "tournament_chest");
  EXPECT_TRUE(record.IsArtifactUnlocked(ArtifactType::HorseBronze));
  // This path queues the save itself, so its caller does not have to request one.
  EXPECT_TRUE(AutoSaveData::IsPending("user_data"));
  // A hunter's artifact is no horse. The unlock and the ownership query both refuse it, each with
  // an error line of its own.
  DataUtility::TourV2UnlockHorse(ArtifactType::SpainHunter, "x");
  EXPECT_FALSE(DataUtility::TourV2CheckOwnedHorse(ArtifactType::SpainHunter));
  EXPECT_TRUE(logs.HasError("Error TourV2UnlockHorse"));
  EXPECT_TRUE(logs.HasError("Error TourV2CheckOwnedHorse"));
}

TEST_F(SaveRulesTest, PurchaseCountsAndTheFirstPurchaseOffer) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  IAPRoamingData& iap = record.Iap();
  EXPECT_FALSE(iap.IsLimitedNumberPurchase("pack", 1));
  iap.AddPurchasedId("pack");
  // The limit counts as reached when the number bought equals it, so one purchase closes a limit
  // of 1.
  EXPECT_TRUE(iap.IsLimitedNumberPurchase("pack", 1));
  EXPECT_FALSE(iap.IsLimitedNumberPurchase("pack", 0)) << "0 never limits";
  EXPECT_EQ(iap.TryGetPurchasedNumber(""), 0);
  EXPECT_EQ(iap.NumberPurchased(), 1);

  IAPRoamingData fresh;
  // The offer depends on map progress and the tutorial checkpoint, which live in the player
  // record, so a separately built purchase record needs its owner.
  fresh.SetOwner(&record);
  EXPECT_FALSE(fresh.CanDoubleRewardPurchase()) << "remote configuration not ready, no offer started";
  // An end time one hour ahead is what marks the offer as started.
  fresh.SetEndTimeShowFirstPurchase(localClock.NowInSeconds() + 3600);
  record.MapUserRomaingData().UnlockMap(DifficultyType::EASY, 2);
  record.SetTutorialCheckpoint(15);
  EXPECT_TRUE(fresh.CanDoubleRewardPurchase()) << "a started offer does not need the remote record";
  // A single purchase uses up the doubled reward, although the end time is still ahead.
  fresh.AddPurchasedId("pack");
  EXPECT_FALSE(fresh.CanDoubleRewardPurchase());

  IAPRoamingData loaded;
  loaded.SetEndTimeShowFirstPurchase(100);
  // No owner is set on this record, so the refresh has to manage without one.
  loaded.RefreshData();
  EXPECT_EQ(loaded.FirstPurchaseMultiplier(), 2);
}

TEST_F(SaveRulesTest, AdAllowanceForMagicBooksWaitsForTheRemoteConfiguration) {
  AdUserRoammingData ads;
  ads.SetNumberWatchAdCampaighMagicbook(2);
  // Without the remote values the new allowance is unknown. The refresh must leave the count alone
  // and also store no reset time, since a stored one would put off the first real reset.
  ads.RefreshData();
  EXPECT_EQ(ads.NumberWatchAdCampaighMagicbook(), 2);
  EXPECT_EQ(ads.NumberTimeResetWatchAdCampaignMagicBook(), 0);
}

TEST_F(SaveRulesTest, SettingsDefaultsAndTheLanguageNotice) {
  SettingUserRoammingData setting;
  EXPECT_FLOAT_EQ(setting.MusicValue(), 1.0f);
  EXPECT_EQ(setting.GraphicQuantityType(), GraphicSetingType::HIGHT);
  // A version below the running one makes the stored answer count as outdated.
  setting.SetVersionShowPopupIran(GameSetup::Instance()->GameVersion() - 1);
  setting.SetIsShowPopupIran(false);
  EXPECT_TRUE(setting.IsShowPopupIran()) << "a new version re-arms the notice";
  // The getter above has also brought the stored version up to date, which is why the same call
  // now sticks.
  setting.SetIsShowPopupIran(false);
  EXPECT_FALSE(setting.IsShowPopupIran());
}

TEST_F(SaveRulesTest, EventQuestAndBattlePassRecordsBelongToOneEvent) {
  EventQuestUserRoamingData quests;
  quests.AddEventQuestDay(EventQuestDayUserData());
  quests.EventQuestDay()[0].SetIndexChooseItem(2);
  // A new record's event id is 0, so this is a reload of the same event and must not clear
  // anything.
  quests.ReloadData(0);
  EXPECT_EQ(quests.EventQuestDay().size(), 1u) << "same id, and no asset: the days are kept";
  // Set to a value other than 0 so that the change of event below can be seen to clear it.
  quests.SetIndexDayCheats(3);
  quests.ReloadData(8);
  EXPECT_TRUE(quests.EventQuestDay().empty());
  EXPECT_EQ(quests.IndexDayCheats(), 0);

  WriteResource("EventQuestsData.json", R"({"m_dayQuestsData":[{},{},{}]})");
  // The id is unchanged, so nothing is cleared; the refill for a short list runs on each reload
  // and brings it to the asset's 3 days.
  quests.ReloadData(8);
  ASSERT_EQ(quests.EventQuestDay().size(), 3u) << "the asset's days are added";
  // -1 means that nothing has been chosen yet, as 0 is a valid index.
  EXPECT_EQ(quests.EventQuestDay()[2].IndexChooseItem(), -1);
  EventQuestDayUserData day;
  day.CalculateInitQuestData(4);
  EXPECT_EQ(day.Quests().size(), 4u);
  // Quests are only ever added: asking for 2 when 4 exist must not cut off entries that may hold
  // progress.
  day.CalculateInitQuestData(2);
  EXPECT_EQ(day.Quests().size(), 4u);

  BattleEventUserRoamingData pass;
  EXPECT_EQ(pass.IndexArtifactPack1(), -1);
  // Ties the record to event 4 first; points set before this call would be cleared by the change
  // of id.
  pass.ReloadData(4);
  pass.SetPoint(30);
  pass.ListTierPack().resize(2);
  pass.SetData({BattleEventTierPack{1, true}, BattleEventTierPack{0, false}, BattleEventTierPack{2, true}});
  EXPECT_EQ(pass.ListTierPack()[0].IndexChoose(), 1);
  EXPECT_TRUE(pass.ListTierPack()[0].IsReceived());
  // Loading the same event again, as on a restart, keeps the points; only the different id 5 below
  // clears them together with the tiers.
  pass.ReloadData(4);
  EXPECT_EQ(pass.Point(), 30);
  pass.ReloadData(5);
  EXPECT_EQ(pass.Point(), 0);
  EXPECT_TRUE(pass.ListTierPack().empty());
  EXPECT_EQ(pass.EventID(), 5);
}

TEST_F(SaveRulesTest, PiggyChristmasAndChestRules) {
  PiggyAdsUserRoamingData piggy;
  // The first drop is there from construction, without a refresh.
  ASSERT_EQ(piggy.ListPiggyAdsItem().size(), 1u);
  EXPECT_EQ(piggy.ListPiggyAdsItem()[0].CointReward(), 50);
  EXPECT_EQ(piggy.ListPiggyAdsItem()[0].DifficultyType(), DifficultyType::NORMAL);
  piggy.CleanData();
  EXPECT_EQ(piggy.ListPiggyAdsItem().size(), 1u) << "a cleaned bank gets today's drop again";

  EventRecorder changes(EventID::ChrismasCurrencyChange);
  ChrismasEventRoamingData xmas;
  xmas.SetSock(4);
  // A new record has id 0, so this call is no change of event.
  xmas.ReloadEvent(0);
  EXPECT_EQ(xmas.Sock(), 4) << "same id keeps the currencies";
  xmas.ReloadEvent(2);
  EXPECT_EQ(xmas.Sock(), 0);
  EXPECT_EQ(xmas.Id(), 2);
  EXPECT_EQ(xmas.NumberRewardCampaignRemain(), 5);
  // Counts the posts of SetSock and of both reloads together, so another post in any of them shows
  // up here.
  EXPECT_EQ(changes.params.size(), 4u);

  ChestRoammingData chest;
  // The refresh stores the end of the day, without which there would be no time left to count
  // down.
  chest.RefreshData();
  EXPECT_EQ(chest.NumberBuyPandoraRemain(), 3);
  EXPECT_GT(chest.TimeRemainResetBuyPandora(), 0);
  // Moves past the stored end without a refresh, so the plain difference is negative and has to be
  // cut off at 0.
  localClock.Setup(DateTime::FromCalendar(2024, 3, 7, 0, 0, 0), false, 86400);
  EXPECT_EQ(chest.TimeRemainResetBuyPandora(), 0) << "never below 0 before the refresh";
}

TEST_F(SaveRulesTest, ChristmasRequestsQueueLikeTheOtherSubRecords) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  Step(1);
  record.ChrismasEventData().SetBell(9);
  // A sub-record passes its request on to the player record's save; the bells show up in the whole
  // save file under "014".
  record.ChrismasEventData().RequestSaveRoamingData(true);
  // The request is only queued. The file has to be read after enough time has passed for the
  // write.
  Step(20);
  EXPECT_EQ(SaveFileJson()["014"]["02"], 9);
}

TEST_F(SaveRulesTest, OperatorRecordKeepsOnlyTheAccountNames) {
  EventServerRoamingData& first = DataUtility::RoammingData().EventServerRoamingData();
  EXPECT_TRUE(first.UserName().empty());
  EXPECT_TRUE(first.AuthToken().empty());
  EXPECT_TRUE(first.UserNameGiftCode().empty());
  EXPECT_TRUE(first.AuthTokenGiftCode().empty());

  // Two consoles share this record, each with a name and a token. The names are stored and the
  // tokens live in memory only, so a restart asks for the tokens again.
  first.SetUserName("ops-events");
  first.SetAuthToken("event-secret");
  Step(1);
  first.SetUserNameGiftCode("ops-gifts");
  first.SetAuthTokenGiftCode("gift-secret");
  EXPECT_EQ(first.UserName(), "ops-events") << "the other console is untouched";
  // This record goes to the preferences and the player record to the save file. Both requests are
  // pending together, and neither may displace the other.
  first.RequestSaveRoamingData(true);
  DataUtility::RoammingData().SetMoney(321);
  DataUtility::RoammingData().RequestSaveRoamingData(true);
  Step(20);
  const std::string stored = engine::PlayerPrefs::GetString(EventServerRoamingData::kPrefsKey);
  // The whole text is compared, so a token written under any other key would fail too.
  EXPECT_EQ(stored, R"({"01":"ops-events","03":"ops-gifts"})");
  EXPECT_EQ(SaveFileJson()["money"], 321) << "both requests were written";
  EXPECT_EQ(SaveText().find("ops-"), std::string::npos) << "never in the save file";
  // Both tokens contain the word searched for, so one search over the log and one over the
  // preferences file covers them.
  for (const auto& line : logs.lines) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
  EXPECT_EQ(ReadText(DataDir() / "prefs.json").find("secret"), std::string::npos);

  // An older layout with a token under "02" and a number where text belongs under "04"; neither
  // may stop the name from being read.
  engine::PlayerPrefs::SetString(EventServerRoamingData::kPrefsKey, R"({"01":"old","02":"old-token","04":7})");
  // Drops the copy in memory, so that Stored() has to read the preference again.
  EventServerRoamingData::Unload();
  EventServerRoamingData& legacy = EventServerRoamingData::Stored();
  EXPECT_EQ(legacy.UserName(), "old");
  EXPECT_TRUE(legacy.AuthToken().empty()) << "an old stored token is not used";
  EXPECT_EQ(legacy.ToJson(), R"({"01":"old","03":""})") << "and not written again";

  engine::PlayerPrefs::SetString(EventServerRoamingData::kPrefsKey, "not json");
  // Reading text that is no JSON must end in a blank record, not in an exception that leaves the
  // accessor.
  EventServerRoamingData::Unload();
  EXPECT_TRUE(EventServerRoamingData::Stored().UserName().empty()) << "an unreadable value: both consoles sign in again";
}

TEST_F(SaveRulesTest, CountryCodeFallsBackToTheSystemLanguage) {
  EXPECT_EQ(DataUtility::ToCountryCode(SystemLanguage::Greek), "JR");
  EXPECT_EQ(DataUtility::ToCountryCode(SystemLanguage::Czech), "HK");
  // A language outside the table gets a fixed answer, not a read past its end.
  EXPECT_EQ(DataUtility::ToCountryCode(static_cast<SystemLanguage>(77)), "US");
  PlayerRoammingData record;
  // With no code set, the answer depends on the machine running the test, so only its form is
  // checked: two characters, in lower case, unlike the table's capitals.
  const std::string code = record.CountryCode();
  EXPECT_EQ(code.size(), 2u);
  // The cast matters because islower is undefined for negative values, which a plain char can
  // hold.
  EXPECT_TRUE(std::islower(static_cast<unsigned char>(code[0])));
  record.SetCountryCode("vn");
  EXPECT_EQ(record.CountryCode(), "vn");
}

TEST_F(SaveRulesTest, StatisticsSheetsAreReadOnceAndMissingOnesAreZeros) {
  // The sheet has a member that the structs lack and leaves out others; loading has to put up with
  // both.
  WriteResource("Units/Hoplite.json",
                R"({"battleStats":{"hitPoint":250,"attackDamage":12.5,"extra":1},)"
                R"("constStats":{"projectileName":"Spear"},"hudStats":{"name":"Hoplite","foodCost":60,"preparingDuration":2.5,"populationSlots":2}})");
  CharacterDataSet sheet = GameDataUtility::LoadCharactersConfig("Hoplite");
  EXPECT_FLOAT_EQ(sheet.battleStats.hitPoint, 250.0f);
  EXPECT_FLOAT_EQ(sheet.battleStats.attackDamage, 12.5f);
  EXPECT_FLOAT_EQ(sheet.battleStats.sightRange, 0.0f) << "a member the sheet lacks stays 0";
  EXPECT_EQ(sheet.constStats.projectileName, "Spear");
  EXPECT_EQ(sheet.hudStats.foodCost, 60);
  EXPECT_FLOAT_EQ(sheet.hudStats.preparingDuration, 2.5f);
  WriteResource("Units/Hoplite.json", R"({"hudStats":{"foodCost":1}})");
  // Clears the resource cache, so the old 60 below can only come from the cache in
  // GameDataUtility.
  engine::Resources::Reset();
  EXPECT_EQ(GameDataUtility::LoadCharactersConfig("Hoplite").hudStats.foodCost, 60) << "read once per run";
  // This loader reads the rewritten file, which has no battle values, and so gives 0 and not the
  // earlier 250.
  EXPECT_FLOAT_EQ(GameDataUtility::LoadMiscObjConfig("Hoplite").battleStats.hitPoint, 0.0f) << "not cached";

  logs.Clear();
  EXPECT_EQ(GameDataUtility::LoadCharactersConfig("Ghost").hudStats.foodCost, 0);
  EXPECT_EQ(GameDataUtility::LoadCharactersConfig("Ghost").battleStats, UnitBattleStats{});
  // The failed look-up is remembered as well: two loads leave one log line.
  EXPECT_EQ(logs.Count("Units/Ghost"), 1) << "a missing sheet is looked for once";

  // Numbers add up, 60 + 60 and 2 + 2, but a name cannot, so the sum carries none.
  const CharacterSubStats sum = sheet.hudStats + sheet.hudStats;
  EXPECT_EQ(sum.foodCost, 120);
  EXPECT_EQ(sum.populationSlots, 4);
  EXPECT_TRUE(sum.name.empty());
}

TEST_F(SaveRulesTest, LocalAnalyticsIsPrivateAndNeverAppendsThroughALink) {
  // With this mask a file created in the usual way would get 0644, so the 0600 below has to come
  // from the mode given by the code. The mask belongs to the whole process and is put back further
  // down.
  const mode_t oldMask = ::umask(022);
  platform::LocalAnalytics local;
  local.SetUserId("abc");
  struct stat st {};
  // The file has to exist as soon as the call returns; nothing is flushed here.
  ASSERT_EQ(::stat((DataDir() / "analytics.jsonl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The name has to be free before a link can be created under it.
  fs::remove(DataDir() / "analytics.jsonl");
  WriteFile(DataDir() / "elsewhere.txt", "untouched");
  fs::create_symlink(DataDir() / "elsewhere.txt", DataDir() / "analytics.jsonl");
  // The write would land in the linked file if the open followed the link.
  local.SetUserId("def");
  ::umask(oldMask);
  EXPECT_EQ(ReadText(DataDir() / "elsewhere.txt"), "untouched");
}

TEST_F(SaveRulesTest, LocalAnalyticsAppendsOneObjectPerLineInOrder) {
  platform::LocalAnalytics local;
  local.SetUserProperty("coin", "100");
  local.LogEvent("earn_currency", SaveJson{{"virtual_currency_name", "coin"}, {"value", 5.0}});
  local.SetUserId("abc");
  std::istringstream lines(ReadText(DataDir() / "analytics.jsonl"));
  std::vector<SaveJson> objects;
  // Each line is parsed by itself, so an object spread over two lines would throw here.
  for (std::string line; std::getline(lines, line);) objects.push_back(SaveJson::parse(line));
  ASSERT_EQ(objects.size(), 3u);
  // Compares the text, which fixes the member order too: sorted keys would put "name" before
  // "type".
  EXPECT_EQ(objects[0].dump(), R"({"type":"user_property","name":"coin","value":"100"})");
  EXPECT_EQ(objects[1].dump(), R"({"type":"event","name":"earn_currency","params":{"virtual_currency_name":"coin","value":5.0}})");
  EXPECT_EQ(objects[2]["type"], "user_id");

  // From here on the calls go through GameAnalytics to the fixture's recorder, not to the local
  // file.
  GameAnalytics::Instance().Init(false);
  GameAnalytics::Instance().LogUserProperty("coin", 3);
  GameAnalytics::Instance().LogCurrencyChange("coin", "", 100, 40);
  EXPECT_TRUE(analytics->calls.empty()) << "nothing while logging is forbidden";
  // The switch belongs to a shared instance, so it has to be turned on again before the remaining
  // checks can record anything.
  GameAnalytics::Instance().Init(true);
  GameAnalytics::Instance().LogCurrencyChange("coin", "", 100, 100);
  EXPECT_TRUE(analytics->calls.empty()) << "no change, no event";
  // The amounts are the old and the new balance. 100 down to 40 is a spend of 60, sent as a
  // positive number.
  GameAnalytics::Instance().LogCurrencyChange("coin", "victory", 100, 40);
  ASSERT_EQ(analytics->calls.size(), 1u);
  EXPECT_EQ(analytics->calls[0].name, "spend_currency");
  EXPECT_EQ(analytics->calls[0].params["value"].get<double>(), 60.0);
}

}  // namespace
}  // namespace savetest

namespace savetest {
namespace {

// The rating request and the check-in popup wait for the guide's step and, for the check-in, for a
// troop-unlock effect that is about to show; the record's own thresholds apply as before.
TEST_F(SaveRulesTest, TheRatingAndCheckInPopupsWaitForTheGuideAndTheUnlockEffect) {
  PlayerRoammingData& r = DataUtility::RoammingData();
  r.MapUserRomaingData().UnlockMap(DifficultyType::NORMAL, 3);
  r.SetTutorialCheckpoint(15);
  // Taken before any guide or panel exists: both popups have to show when there is nothing to wait
  // for.
  ASSERT_TRUE(r.CanShowRatingPopup());
  ASSERT_TRUE(r.SevenDayReward().CanShowPopup());

  engine::GameObject* guide = engine::GameObject::Create("Tutorial");
  engine::GameObject* step = engine::GameObject::Create("Overlay");
  step->transform()->SetParent(guide->transform(), false);
  step->SetActive(false);
  // The overlay object stands for a guide step; whether it is active decides if the guide is busy.
  guide->AddComponent<Tutorial>()->overlay = step;
  PanelController* panels = engine::GameObject::Create("PanelController")->AddComponent<PanelController>();

  // The last two columns differ in one row only: a pending unlock effect holds back the check-in
  // but not the rating.
  struct Case {
    const char* name;
    bool guideStep, unlockEffect;
    bool rating, checkIn;
  } cases[] = {
      {"neither", false, false, true, true},
      {"a guide step", true, false, false, false},
      {"an unlock effect pending", false, true, true, false},
      {"both", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both conditions are set in every row, so none is left over from the row before.
    step->SetActive(c.guideStep);
    panels->SetCanShowEffectUnlockTroop(c.unlockEffect);
    EXPECT_EQ(r.CanShowRatingPopup(), c.rating);
    EXPECT_EQ(r.SevenDayReward().CanShowPopup(), c.checkIn);
    EXPECT_TRUE(r.SevenDayReward().CanShowButton()) << "the button does not wait";
  }
  // Below the record's thresholds nothing shows, guide or not.
  step->SetActive(false);
  panels->SetCanShowEffectUnlockTroop(false);
  // One below the checkpoint that passed above. Both waits are off, so the threshold alone refuses
  // the popups.
  r.SetTutorialCheckpoint(14);
  EXPECT_FALSE(r.CanShowRatingPopup());
  EXPECT_FALSE(r.SevenDayReward().CanShowPopup());
}

}  // namespace
}  // namespace savetest
