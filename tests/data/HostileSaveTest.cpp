// Save files the game never writes: too deep, too long, damaged keys, numbers out of range. A structure
// the game never writes makes the file unreadable (moved aside, the backup loaded, the player told);
// a number out of range is clamped with a log line, so no other progress is lost.
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <string>

#include "data/DataUtility.h"
#include "data/SaveJson.h"
#include "tests/data/SaveSamples.h"
#include "tests/data/SaveTestFixture.h"

namespace savetest {
namespace {

// Starts from the text the real writer produces, so a change to the save format reaches these
// tests without editing them.
SaveJson FullJson() { return SaveJson::parse(DataUtility::ToJson(*FullRecord())); }

// Applies one change to a full save, so a rejection can be traced to that change alone.
std::string Spoiled(const std::function<void(SaveJson&)>& spoil) {
  SaveJson j = FullJson();
  spoil(j);
  return j.dump();
}

// Renames one member, as a flipped byte in its key would.
void RenameKey(SaveJson& object, const std::string& from, const std::string& to) {
  // A member's key cannot be changed in place, so the object is built anew from its values. If
  // from is not there, the result equals the input, the file stays readable and a test that wants
  // damage fails.
  SaveJson renamed = SaveJson::object();
  for (auto it = object.begin(); it != object.end(); ++it) renamed[it.key() == from ? to : it.key()] = it.value();
  object = std::move(renamed);
}

// text is a function so that the file is built when its own test runs. The list of cases is
// evaluated at registration, which would otherwise build every large text up front.
struct HostileCase {
  const char* name;
  std::function<std::string()> text;
};

class HostileSaveTest : public SaveFixture, public ::testing::WithParamInterface<HostileCase> {};

// Both files are in place before the first call to RoammingData, which does the loading. The
// backup carries 777 while the full record holds 12345, so the money tells which file was used.
TEST_P(HostileSaveTest, IsUnreadableMovedAsideAndTheBackupLoads) {
  auto backup = FullRecord();
  backup->SetMoney(777);
  WriteFile(DataUtility::BackupPath(), DataUtility::ToJson(*backup));
  const std::string bad = GetParam().text();
  WriteSaveFile(bad);

  PlayerRoammingData& record = DataUtility::RoammingData();
  EXPECT_EQ(record.Money(), 777) << "the last good copy";
  const auto kept = FilesStartingWith("PlayerRoammingData.json.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  // Comparing sizes shows that the file was kept at full length, without printing a huge text on a
  // failure.
  EXPECT_EQ(ReadText(kept[0]).size(), bad.size());
  EXPECT_TRUE(logs.HasError("[Data] The save file does not read"));
  const std::optional<std::string> notice = DataUtility::TakeRecoveryNotice();
  ASSERT_TRUE(notice.has_value()) << "the player is told";
  EXPECT_NE(notice->find("last good copy"), std::string::npos) << *notice;
  // One step later the main file holds the backup's record, so the next start finds a readable
  // save.
  Step(1);
  EXPECT_EQ(SaveFileJson()["money"], 777);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSaveTest,
    ::testing::Values(
        // A 400 KB file that overflowed the reader's stack at every start.
        HostileCase{"UnitsNestedDeep", [] { return "{\"units\":" + std::string(200000, '[') + std::string(200000, ']') + "}"; }},
        HostileCase{"SubRecordNestedDeep",
                    [] { return Spoiled([](SaveJson& j) { j["03"] = SaveJson::parse(std::string(80, '[') + std::string(80, ']')); }); }},
        HostileCase{"EmptyUnitList", [] { return Spoiled([](SaveJson& j) { j["units"] = SaveJson::array(); }); }},
        HostileCase{"UnitMissing", [] { return Spoiled([](SaveJson& j) { j["units"].erase(6); }); }},
        HostileCase{"UnitAdded", [] { return Spoiled([](SaveJson& j) { j["units"].push_back(j["units"][0]); }); }},
        HostileCase{"HugeBookList",
                    [] { return Spoiled([](SaveJson& j) { j["magicBookQtt"] = SaveJson(std::vector<int>(kMaxSavedListLength + 1, 1)); }); }},
        HostileCase{"HugeDictionary",
                    [] {
                      return Spoiled([](SaveJson& j) {
                        SaveJson map = SaveJson::object();
                        // The <= gives kMaxSavedListLength + 1 entries, one past the limit, and
                        // the distinct number keys keep them from collapsing into fewer members.
                        for (size_t i = 0; i <= kMaxSavedListLength; ++i) map[std::to_string(i)] = 1;
                        j["06"]["06"] = map;
                      });
                    }},
        HostileCase{"LargerThanASaveEverIs",
                    [] { return Spoiled([](SaveJson& j) { j["playerName"] = std::string(DataUtility::kMaxSaveFileBytes, 'x'); }); }},
        HostileCase{"FlippedRootKey", [] { return Spoiled([](SaveJson& j) { RenameKey(j, "money", "moneY"); }); }},
        HostileCase{"FlippedUnitKey",
                    [] { return Spoiled([](SaveJson& j) { RenameKey(j["units"][1], "prefabName", "prefabNbme"); }); }},
        HostileCase{"FlippedSubRecordKey", [] { return Spoiled([](SaveJson& j) { RenameKey(j["03"], "00", "0p"); }); }},
        HostileCase{"FloatPastItsRange", [] { return Spoiled([](SaveJson& j) { j["totalTimePlayed"] = 1e300; }); }},
        HostileCase{"HugeWholeNumberAsFraction", [] { return Spoiled([](SaveJson& j) { j["money"] = 1e300; }); }}),
    [](const auto& info) { return std::string(info.param.name); });

class SaveReadRulesTest : public SaveFixture {};

// Missing members alone mean an older save, unknown members alone a newer one, and both load. A
// renamed key gives one of each, which is how damage is told from a version difference.
TEST_F(SaveReadRulesTest, AnOlderSaveLackingLaterMembersAndANewerOneWithExtraMembersBothLoad) {
  // Older: the members added later are simply absent, in the record and in a unit.
  SaveJson older = FullJson();
  // "016" holds Crystal, as the counter checks in the next test show, so after the erase Crystal
  // keeps the 0 from the constructor.
  for (const char* key : {"016", "017", "018"}) older.erase(key);
  for (SaveJson& unit : older["units"]) unit.erase("00");
  std::string error;
  auto fromOlder = DataUtility::FromJson(older.dump(), &error);
  ASSERT_NE(fromOlder, nullptr) << error;
  EXPECT_EQ(fromOlder->Money(), 12345);
  EXPECT_EQ(fromOlder->Crystal(), 0) << "the constructor's value";

  // Newer: every known member is there, plus one this version does not know.
  SaveJson newer = FullJson();
  newer["futureThing"] = SaveJson::parse(R"({"a":[1,2]})");
  newer["03"]["99"] = "x";
  auto fromNewer = DataUtility::FromJson(newer.dump(), &error);
  ASSERT_NE(fromNewer, nullptr) << error;
  EXPECT_EQ(fromNewer->Money(), 12345);
  EXPECT_EQ(DataUtility::ToJson(*fromNewer), DataUtility::ToJson(*FullRecord())) << "the unknown ones are dropped";

  // Both at once is damage, and the reason names the missing member.
  SaveJson both = FullJson();
  // isUnlocked is now missing and isUnlockee is unknown, in the third unit only; the error has to
  // give both the member and the index 2.
  RenameKey(both["units"][2], "isUnlocked", "isUnlockee");
  EXPECT_EQ(DataUtility::FromJson(both.dump(), &error), nullptr);
  EXPECT_NE(error.find("\"isUnlocked\""), std::string::npos) << error;
  EXPECT_NE(error.find("units[2]"), std::string::npos) << error;
}

TEST_F(SaveReadRulesTest, NumbersTheGameNeverWritesAreClampedWithALogLine) {
  // Each case pairs one bad number with the value expected after loading: money -5 becomes 0, and
  // a talent level of 2000000000 becomes kMaxSavedLevel.
  struct Case {
    const char* name;
    std::function<void(SaveJson&)> spoil;
    std::function<void(const PlayerRoammingData&)> check;
  };
  const std::vector<Case> cases = {
      {"negative money", [](SaveJson& j) { j["money"] = -5; }, [](const PlayerRoammingData& r) { EXPECT_EQ(r.Money(), 0); }},
      {"negative experience", [](SaveJson& j) { j["exp"] = -2147483648LL; },
       [](const PlayerRoammingData& r) { EXPECT_EQ(r.Exp(), 0); }},
      {"talent level past the limit", [](SaveJson& j) { j["units"][1]["talentLevels"][0] = 2000000000; },
       [](const PlayerRoammingData& r) { EXPECT_EQ((*(*r.units)[1].talentLevels)[0], DataUtility::kMaxSavedLevel); }},
      {"negative skill level", [](SaveJson& j) { j["units"][3]["00"] = SaveJson::parse("[-4]"); },
       [](const PlayerRoammingData& r) { EXPECT_EQ((*(*r.units)[3].enhanceSkillLevels)[0], 0); }},
      {"negative play time", [](SaveJson& j) { j["totalTimePlayed"] = -30.5; },
       [](const PlayerRoammingData& r) { EXPECT_EQ(r.totalTimePlayed, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the log line of an earlier case would satisfy the check for this one.
    logs.Clear();
    SaveJson j = FullJson();
    c.spoil(j);
    std::string error;
    auto record = DataUtility::FromJson(j.dump(), &error);
    ASSERT_NE(record, nullptr) << error;
    c.check(*record);
    EXPECT_EQ(record->DefaultLoginName(), "Ari") << "nothing else is lost";
    EXPECT_TRUE(logs.Has("[Data] The save's")) << "a clamp is logged";
  }

  // Counters the record itself lets go below 0 stay as they are, without a log line.
  logs.Clear();
  SaveJson j = FullJson();
  // Unlike money, where -5 becomes 0, these two keep their sign: -3 and -7 come back unchanged.
  // Clamping them would alter a state the game itself can reach.
  j["treasureChest"] = -3;
  j["016"] = -7;
  auto record = DataUtility::FromJson(j.dump());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->TreasureChest(), -3);
  EXPECT_EQ(record->Crystal(), -7);
  EXPECT_FALSE(logs.Has("[Data] The save's"));

  // Through the file: clamped in place, not moved aside.
  SaveJson file = FullJson();
  file["money"] = -1;
  WriteSaveFile(file.dump());
  // The cases above call FromJson directly; this one loads from disk, so it also shows that a
  // clamp raises no recovery notice.
  EXPECT_EQ(DataUtility::RoammingData().Money(), 0);
  EXPECT_TRUE(FilesStartingWith("PlayerRoammingData.json.corrupt-").empty());
  EXPECT_FALSE(DataUtility::TakeRecoveryNotice().has_value());
}

TEST_F(SaveReadRulesTest, TempFilesOfAWriteCutShortAreRemovedAtTheNextStart) {
  WriteSaveFile(DataUtility::ToJson(*FullRecord()));
  fs::create_directories(DataDir() / "cloud");
  for (const fs::path& temp : {DataDir() / ".PlayerRoammingData.json.tmp-Ab12Cd",
                               DataDir() / ".PlayerRoammingData.json.bak.tmp-backup", DataDir() / "PlayerRoammingData.json.bak.tmp",
                               DataDir() / "cloud" / ".My_Saved_Game.tmp-q1w2e3"})
    WriteFile(temp, "half a save");
  // This first access loads the save and sweeps the leftovers. The money check shows that the real
  // save, whose name is contained in most of the temp names, is not swept with them.
  EXPECT_EQ(DataUtility::RoammingData().Money(), 12345);
  std::vector<std::string> left;
  for (const auto& dir : {DataDir(), DataDir() / "cloud"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("tmp") != std::string::npos) left.push_back(e.path().string());
  // left.front() is evaluated only when the expectation fails, and then the list has at least one
  // entry.
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace savetest
