// The save file: a new player's keys and values, the round trip, lenient and strict reading, recovery
// from files that do not read, the backup, failed writes, and when the auto-save queue writes.
#include <sys/stat.h>

#include "data/DataUtility.h"
#include "data/SaveJson.h"
#include "engine/core/Application.h"
#include "tests/data/SaveSamples.h"
#include "tests/data/SaveTestFixture.h"

namespace savetest {
namespace {

// Returns the member names in file order, so comparing with a list checks order, missing keys and
// extra keys at once. SaveJson has to keep insertion order for this, as the expected lists are not
// alphabetical.
std::vector<std::string> Keys(const SaveJson& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

class SaveFileTest : public SaveFixture {};

TEST_F(SaveFileTest, NewPlayerFileHoldsExactlyTheTableKeysWithNewPlayerValues) {
  // Templates exist for two of the seven units, one with three talents and one with none. The
  // others show what a missing template leads to.
  WriteUnitTemplate("Hunter", 3);
  WriteUnitTemplate("SwordMan", 0);
  DataUtility::EnsureLoaded();
  EXPECT_FALSE(fs::exists(SavePath())) << "the first save waits for the queue";
  Step(1);
  ASSERT_TRUE(fs::exists(SavePath())) << "the first frame of the queue writes the new player";

  const std::string text = SaveText();
  EXPECT_EQ(text.find('\n'), std::string::npos) << "one compact line";
  const SaveJson j = SaveJson::parse(text);
  const std::vector<std::string> rootKeys = {
      "playerName", "playerId", "countryCode", "money", "exp", "talentPoint", "treasureChest", "pandoraChest",
      "tournamentChest", "units", "lastUnitsReleased", "magicBookQtt", "unlockedMap", "isMuteMusic",
      "tutorialCheckpoint", "claimedAchievementRewards", "unlockedAchievements", "totalTimePlayed",
      "isFirstTimeRewarded", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "010", "011", "013",
      "014", "015", "016", "017", "018"};
  EXPECT_EQ(Keys(j), rootKeys);

  // Every sub-record is an object with exactly its own keys.
  const std::vector<std::pair<std::string, std::vector<std::string>>> subKeys = {
      {"00", {"00", "01", "02"}},
      {"01", {"00", "01", "03", "04", "05", "06"}},
      {"02", {"00", "01", "02", "03", "04", "05", "06", "07"}},
      {"03", {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "010", "011"}},
      {"06", {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "010"}},
      {"07", {"00", "01"}},
      {"08", {"00", "01", "02", "03", "04", "05"}},
      {"09", {"01", "02", "03"}},
      {"010", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "010"}},
      {"011", {"01", "02", "03", "04"}},
      {"013", {"00", "01", "02"}},
      {"014", {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}},
      {"015", {"11", "18", "19", "120", "121", "122", "123", "124", "125"}},
  };
  // The object check comes first, because a sub-record written as null would have no keys to list.
  for (const auto& [key, keys] : subKeys) {
    ASSERT_TRUE(j[key].is_object()) << key;
    EXPECT_EQ(Keys(j[key]), keys) << key;
  }
  EXPECT_EQ(text.find("canShowRating"), std::string::npos);
  EXPECT_EQ(text.find("operator"), std::string::npos);

  EXPECT_EQ(j["playerName"], "Player");
  EXPECT_EQ(j["playerId"], "");
  EXPECT_EQ(j["money"], 100);
  EXPECT_EQ(j["exp"], 0);
  EXPECT_EQ(j["magicBookQtt"], SaveJson::parse("[1,1,1,0,0,0,0,0,0]"));
  EXPECT_EQ(j["lastUnitsReleased"], SaveJson::array());
  EXPECT_EQ(j["03"]["00"], 1);
  EXPECT_EQ(j["03"]["02"], 2);
  EXPECT_EQ(j["017"], "");
  ASSERT_EQ(j["units"].size(), 7u);
  // The position in this list is part of the format: each unit is expected at its fixed index, and
  // the first three start unlocked.
  const char* names[] = {"TavrinHorse", "Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(j["units"][i]["prefabName"], names[i]);
    EXPECT_EQ(j["units"][i]["isUnlocked"], i < 3) << names[i];
    EXPECT_EQ(Keys(j["units"][i]),
              (std::vector<std::string>{"prefabName", "talentLevels", "equipedCostume", "unlockedCostumes", "isUnlocked", "00"}));
  }
  EXPECT_EQ(j["units"][1]["talentLevels"], SaveJson::parse("[0,0,0]")) << "one level per talent of the template";
  EXPECT_EQ(j["units"][2]["talentLevels"], SaveJson::array());
  EXPECT_EQ(j["units"][3]["talentLevels"], SaveJson::array()) << "a missing template gives no talents";
  EXPECT_TRUE(logs.HasError("[Data] Unit template missing: UnitsPrefabs/Bowman"));
  // A new player starts with stage 0 cleared at easy and normal (the old-format take-over).
  EXPECT_EQ(j["06"]["01"], SaveJson::parse("[0]"));
  EXPECT_EQ(j["06"]["02"], SaveJson::parse("[0]"));

  // The struct keyword is needed because the function of the same name hides the type.
  struct stat st {};
  ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
  // The mask drops the file type bits. What is left must be read and write for the owner and
  // nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SaveFileTest, FullRecordSurvivesLoadSaveLoadUnchanged) {
  const std::string first = DataUtility::ToJson(*FullRecord());
  WriteSaveFile(first);
  // Called for its effect: it loads the file, and the next frame writes it back.
  DataUtility::RoammingData();
  Step(1);
  const std::string second = SaveText();
  // Only the play time grows by what the first frame ran (one frame of game time).
  SaveJson a = SaveJson::parse(first), b = SaveJson::parse(second);
  // The total of 1234.5 grows by exactly one step. It is then removed from both sides, so that
  // every other member can be compared as text.
  EXPECT_FLOAT_EQ(b["totalTimePlayed"].get<float>(), 1234.5f + static_cast<float>(kDt));
  a.erase("totalTimePlayed");
  b.erase("totalTimePlayed");
  EXPECT_EQ(a.dump(), b.dump());

  std::string error;
  // Parses and writes without running a frame, so this time even the play time must match to the
  // last character.
  auto again = DataUtility::FromJson(second, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(DataUtility::ToJson(*again), second);
}

TEST_F(SaveFileTest, FileWithoutCampaignRecordLoadsAndRefreshRecreatesIt) {
  SaveJson j = SaveJson::parse(DataUtility::ToJson(*FullRecord()));
  j.erase("06");
  auto parsed = DataUtility::FromJson(j.dump());
  ASSERT_TRUE(parsed);
  // FromJson only parses and repairs nothing. Indexing gives null both for a member written as
  // null and for one left out, so the check accepts either form.
  EXPECT_EQ(SaveJson::parse(DataUtility::ToJson(*parsed))["06"], nullptr) << "absent until the refresh";

  WriteSaveFile(j.dump());
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Loading through DataUtility adds the refresh that FromJson leaves out, which rebuilds the
  // campaign record from the old unlockedMap value.
  EXPECT_TRUE(record.MapUserRomaingData().IsUnlocked(DifficultyType::EASY, 5)) << "taken over from unlockedMap 5";
  Step(1);
  EXPECT_TRUE(SaveFileJson()["06"].is_object());
}

// Unknown members beside missing ones are damage: HostileSaveTest and SaveReadRulesTest.
TEST_F(SaveFileTest, MissingMembersKeepDefaults) {
  // A partly filled sub-record, a null one and many missing members. None of this counts as
  // damage, so the file is not moved aside.
  WriteSaveFile(R"({"money":250,"03":{"00":0.5},"01":null})");
  PlayerRoammingData& record = DataUtility::RoammingData();
  EXPECT_EQ(record.Money(), 250);
  EXPECT_FLOAT_EQ(record.Setting().MusicValue(), 0.5f);
  EXPECT_FLOAT_EQ(record.Setting().SoundValue(), 1.0f) << "missing: the constructor's value";
  EXPECT_FALSE(record.units.has_value()) << "a missing list stays absent";
  EXPECT_TRUE(FilesStartingWith("PlayerRoammingData.json.corrupt-").empty());
}

TEST_F(SaveFileTest, FloatsAreWrittenInTheirShortForm) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // 0.3f widened to a double prints as 0.30000001 and more digits. The writer has to use the
  // shortest text that reads back as the same float.
  record.Setting().SetMusicValue(0.3f);
  record.Setting().SetSoundValue(0.1f);
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  const std::string text = SaveText();
  // The commas belong to the check: they prove that no further digits follow 0.3 and 0.1.
  EXPECT_NE(text.find(R"("00":0.3,"01":0.1,)"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.30000001"), std::string::npos);
}

// One text that must not load. The name becomes part of the test name, so it has to be unique and
// made of letters and digits.
struct UnreadableCase {
  const char* name;
  const char* text;
};

class SaveRecoveryTest : public SaveFixture, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveRecoveryTest, UnreadableFileIsMovedAsideAndNeverOverwritten) {
  const std::string bad = GetParam().text;
  WriteSaveFile(bad);
  PlayerRoammingData& record = DataUtility::RoammingData();
  EXPECT_EQ(record.Money(), 100) << "a new player, since there is no backup";
  // The copy gets a longer name starting with the save file's own, so it is found by prefix.
  const auto kept = FilesStartingWith("PlayerRoammingData.json.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadText(kept[0]), bad) << "the unreadable file is kept as it was";
  EXPECT_TRUE(logs.HasError("[Data] The save file does not read"));
  // Taking the notice also clears it, so the second call finds nothing and the player is not told
  // twice.
  EXPECT_TRUE(DataUtility::TakeRecoveryNotice().has_value()) << "the player is told";
  EXPECT_FALSE(DataUtility::TakeRecoveryNotice().has_value()) << "once";
  Step(1);
  EXPECT_EQ(SaveFileJson()["money"], 100);
}

TEST_P(SaveRecoveryTest, UnreadableFileFallsBackToTheBackup) {
  auto good = FullRecord();
  // The good record is placed only in the backup, so money of 12345 can have come from nowhere
  // else.
  WriteFile(DataUtility::BackupPath(), DataUtility::ToJson(*good));
  WriteSaveFile(GetParam().text);
  PlayerRoammingData& record = DataUtility::RoammingData();
  EXPECT_EQ(record.Money(), 12345) << "nothing lost: the last good copy is loaded";
  EXPECT_EQ(record.DefaultLoginName(), "Ari");
  EXPECT_EQ(FilesStartingWith("PlayerRoammingData.json.corrupt-").size(), 1u);
  Step(1);
  // The recovered record becomes the main file again with the first write.
  EXPECT_EQ(SaveFileJson()["money"], 12345);
}

// One wrong member is enough to refuse the whole file. Numbers are not bent to fit: 2.5 is not cut
// to 2, and 99999999999 is over the int limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveRecoveryTest,
    ::testing::Values(UnreadableCase{"NotJson", "{\"money\": 5,"}, UnreadableCase{"Empty", ""},
                      UnreadableCase{"NotAnObject", "[1,2,3]"},
                      UnreadableCase{"MoneyIsText", R"({"money":"abc"})"},
                      UnreadableCase{"UnitsIsNumber", R"({"units":5})"},
                      UnreadableCase{"UnitFieldWrong", R"({"units":[{"isUnlocked":"yes"}]})"},
                      UnreadableCase{"IntOutOfRange", R"({"money":99999999999})"},
                      UnreadableCase{"FractionForInt", R"({"exp":2.5})"},
                      UnreadableCase{"SubRecordIsList", R"({"06":[]})"},
                      UnreadableCase{"DictionaryKeyNotDecimal", R"({"06":{"06":{"x":3}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// With both files unreadable, each is kept under its own name, and only then does a new player
// start.
TEST_F(SaveFileTest, UnreadableBackupIsMovedAsideTooAndANewPlayerStarts) {
  WriteFile(DataUtility::BackupPath(), "garbage");
  WriteSaveFile(R"({"money":"abc"})");
  EXPECT_EQ(DataUtility::RoammingData().Money(), 100);
  EXPECT_EQ(FilesStartingWith("PlayerRoammingData.json.corrupt-").size(), 1u);
  EXPECT_EQ(FilesStartingWith("PlayerRoammingData.json.bak.corrupt-").size(), 1u);
}

TEST_F(SaveFileTest, NullMembersReadAsDefaults) {
  WriteSaveFile(R"({"money":null,"units":null,"03":{"00":null},"playerName":null,"015":{"19":null}})");
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Null money reads as 0, the plain default, and not as the 100 a new player gets. The starting
  // values belong to creating a player, not to reading a file.
  EXPECT_EQ(record.Money(), 0);
  EXPECT_FLOAT_EQ(record.Setting().MusicValue(), 1.0f);
  EXPECT_TRUE(FilesStartingWith("PlayerRoammingData.json.corrupt-").empty());
}

TEST_F(SaveFileTest, EachWriteKeepsThePreviousGoodFileAsBackup) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  record.SetMoney(111);
  // No frame has run, so this is the very first write and there is no earlier file to turn into a
  // backup.
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  EXPECT_FALSE(fs::exists(DataUtility::BackupPath())) << "nothing to keep before the first write";
  record.SetMoney(222);
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  // The backup is always one write behind: it holds 111 while the main file holds 222.
  EXPECT_EQ(SaveJson::parse(ReadText(DataUtility::BackupPath()))["money"], 111);
  EXPECT_EQ(SaveFileJson()["money"], 222);
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFileAndTheRequestPending) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  Step(1);
  const std::string before = SaveText();
  // A directory where the file's temp copy would go makes the write fail even for root.
  const fs::path blocker = DataDir() / "blocked";
  fs::create_directory(blocker);
  // The next line creates this path as a plain file, so the data directory is not a directory and
  // nothing can be created below it.
  engine::Paths::SetDataDir(blocker / "missing-parent-is-a-file");
  WriteFile(blocker / "missing-parent-is-a-file", "");
  record.SetMoney(555);
  record.RequestSaveRoamingData(true);
  logs.Clear();
  Step(20);
  EXPECT_TRUE(logs.HasError("[Data] Save failed"));
  // A failed write must not use up the request, or the change would be lost without another one.
  EXPECT_TRUE(AutoSaveData::IsPending("user_data"));
  engine::Paths::SetDataDir(DataDir());
  EXPECT_EQ(SaveText(), before) << "the old file is kept";
  // No new request is made. The one still pending is tried again in the next interval and
  // succeeds, because the directory is back.
  Step(20);
  EXPECT_FALSE(AutoSaveData::IsPending("user_data"));
  EXPECT_EQ(SaveFileJson()["money"], 555);
}

TEST_F(SaveFileTest, RequestsWithinOneIntervalCostOneWrite) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // Lets the new player's first save go out, so the count below starts from an empty queue and a
  // fresh interval.
  Step(1);
  logs.Clear();
  // Ten requests in all, two per pass, from the record and from one of its sub-records. They share
  // one pending entry, and the write takes the latest value, 200 + 4.
  for (int i = 0; i < 5; ++i) {
    record.SetMoney(200 + i);
    record.RequestSaveRoamingData(true);
    record.Setting().RequestSaveRoamingData(true);
  }
  Step(19);  // 0.297 s: the interval has not ended
  EXPECT_EQ(logs.Count("Local PlayerRoammingData is Saved!"), 0);
  // The twentieth frame brings the time to 0.3125 s, past the end of the interval.
  Step(1);
  EXPECT_EQ(logs.Count("Local PlayerRoammingData is Saved!"), 1);
  EXPECT_EQ(SaveFileJson()["money"], 204);
}

TEST_F(SaveFileTest, ChangeWhilePausedIsWrittenAtExit) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  Step(1);
  engine::Time::SetTimeScale(0.0);
  record.SetMoney(4242);
  record.RequestSaveRoamingData(true);
  // Many intervals' worth of frames, but with a time scale of 0 none of them counts. The change
  // stays in memory until the quit hook forces it out.
  Step(120);
  EXPECT_EQ(SaveFileJson()["money"], 100) << "the queue counts game time, which stands still";
  engine::Application::RunQuitHook();
  EXPECT_EQ(SaveFileJson()["money"], 4242);
}

TEST_F(SaveFileTest, ChangeWhilePausedIsWrittenWhenTheAppGoesToTheBackground) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  Step(1);
  engine::Time::SetTimeScale(0.0);
  record.SetExp(77);
  record.RequestSaveRoamingData(true);
  // No frame runs after this call, so the write has to happen inside the notification. The app may
  // not get another frame once it is in the background.
  engine_->NotifyApplicationPause(true);
  EXPECT_EQ(SaveFileJson()["exp"], 77);
}

TEST_F(SaveFileTest, PendingRequestIsWrittenWhenTheSceneUnloads) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  Step(1);
  engine::Time::SetTimeScale(0.0);
  record.SetMoney(31);
  record.RequestSaveRoamingData(true);
  // Time stands still, so only the unloading of the scene can have caused this write.
  engine::SceneManager::LoadSceneNow("SaveTestBare");
  EXPECT_EQ(SaveFileJson()["money"], 31);
  // The bare scene has no auto-save object: its requests are dropped.
  record.SetMoney(32);
  record.RequestSaveRoamingData(true);
  EXPECT_FALSE(AutoSaveData::HasPending());
}

TEST_F(SaveFileTest, PlayTimeCountsScaledTimeBetweenSaves) {
  PlayerRoammingData& record = DataUtility::RoammingData();
  // 64 frames of 1/64 s make one second. The queue also saves during these frames, so the total
  // shows that each save adds only the time since the one before.
  Step(64);
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  EXPECT_FLOAT_EQ(record.totalTimePlayed, 1.0f);
  engine::Time::SetTimeScale(0.0);
  Step(64);
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  EXPECT_FLOAT_EQ(record.totalTimePlayed, 1.0f) << "paused time is not played time";
}

TEST_F(SaveFileTest, SaveWithCloudCopyHandsTheRecordToTheWriter) {
  int copies = 0;
  DataUtility::SetCloudCopyWriter([&](const PlayerRoammingData& r) {
    ++copies;
    EXPECT_EQ(r.Money(), 100);
  });
  DataUtility::RoammingData();
  Step(1);
  EXPECT_EQ(copies, 1) << "every flush writes the cloud copy";
  // The argument decides about the cloud copy: false writes only the local file, so the count
  // stays at 1.
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  EXPECT_EQ(copies, 1);
}

TEST_F(SaveFileTest, SavingWithoutARecordLogsAndChangesNothing) {
  // No test code has loaded a record yet. The save reports failure instead of creating a player,
  // and the request after it leaves nothing in the queue.
  EXPECT_FALSE(DataUtility::SaveRoammingData(true));
  DataUtility::RequestSaveRoamingData(true);
  EXPECT_TRUE(logs.HasError("[Data] Save data null"));
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_FALSE(AutoSaveData::HasPending());
}

TEST_F(SaveFileTest, ClearDataStartsANewPlayerAndDeletesEveryPreference) {
  PlayerRoammingData& first = DataUtility::RoammingData();
  first.SetMoney(900);
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  // The second save is there to create a backup, so the check that it is deleted has something to
  // prove.
  ASSERT_TRUE(DataUtility::SaveRoammingData(false));
  engine::PlayerPrefs::SetInt("anything", 3);
  DataUtility::ClearData();
  EXPECT_EQ(DataUtility::RoammingData().Money(), 100);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("anything"));
  EXPECT_FALSE(fs::exists(DataUtility::BackupPath()));
  Step(1);
  EXPECT_EQ(SaveFileJson()["money"], 100);
}

TEST_F(SaveFileTest, SyncReplacesTheRecordAndKeepsTheRememberedMoney) {
  DataUtility::RoammingData();
  Step(1);
  auto restored = FullRecord();
  // The record is moved in, so the local pointer is null afterwards and the restored data must be
  // read through DataUtility.
  DataUtility::SyncRoammingData(std::move(restored));
  EXPECT_EQ(DataUtility::RoammingData().Money(), 12345);
  logs.Clear();
  Step(20);
  // 12345 - 100. The remembered money survives the restore, so the next save reports the whole
  // jump as a change.
  EXPECT_TRUE(logs.Has("Money is changed</color> 12245")) << "the difference to the money before the restore";
  EXPECT_EQ(SaveFileJson()["playerName"], "Ari");
}

}  // namespace
}  // namespace savetest
