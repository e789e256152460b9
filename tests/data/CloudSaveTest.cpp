/*
 * Runs GameServicesWrapper against a fake saved-games service and checks when the local record and
 * the cloud copy may replace each other. Start leads to a first read of the slot; until that read
 * completes the write gate stays shut, and then a copy played longer is applied or the local
 * record goes up. Answers arrive as Step runs frames, so a check before a Step sees requests still
 * in flight. The tests steer the service through the fake's slots and failure count, and watch it
 * through its read and write records and the list of restores.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataUtility.h"
#include "data/SaveBinary.h"
#include "engine/core/GameObject.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/QuestManager.h"
#include "platform/savedgames/FakeSavedGames.h"
#include "services/GameServicesWrapper.h"
#include "tests/data/SaveSamples.h"
#include "tests/data/SaveTestFixture.h"
#include "tutorial/Tutorial.h"

namespace {

namespace fs = std::filesystem;
using platform::FakeSavedGames;

// Replaces the wrapper's after-restore action with a recorder, so restores in these tests do not
// restart the live features; the last test calls the default action directly.
class CloudSaveTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    cloud = std::make_shared<FakeSavedGames>();
    // One entry per applied restore: true for the automatic read after Start, false for a restore
    // that was asked for.
    Wrapper().SetAfterRestore([this](bool automatic) { restores.push_back(automatic); });
  }
  void TearDown() override {
    // The wrapper is a singleton and outlives the test, while its callback captures this fixture.
    // Both have to be detached before the fixture goes away.
    Wrapper().Stop();
    Wrapper().SetAfterRestore(nullptr);
    SaveFixture::TearDown();
  }
  static GameServicesWrapper& Wrapper() { return GameServicesWrapper::Instance(); }

  void Start(GameProviderType provider = GameProviderType::ANDROID) { Wrapper().Start(cloud, provider); }
  // A copy of the full sample record that has been played for `seconds`.
  static std::vector<uint8_t> CloudCopy(float seconds, int money = 12345) {
    auto r = savetest::FullRecord();
    r->totalTimePlayed = seconds;
    r->SetMoney(money);
    return ObjectToByteArray(*r);
  }
  // Decodes what the slot holds at this moment, or gives null when there is no such slot. The
  // result is a separate object, so fetch it again after later writes.
  std::unique_ptr<PlayerRoammingData> Slot(const std::string& name) {
    auto it = cloud->slots.find(name);
    return it == cloud->slots.end() ? nullptr : ByteArrayToObject<PlayerRoammingData>(it->second);
  }

  // Shared with the wrapper, so slots and failures set after Start still take effect.
  std::shared_ptr<FakeSavedGames> cloud;
  std::vector<bool> restores;
};

TEST_F(CloudSaveTest, EachEditionHasItsOwnSlot) {
  // The two standard editions share one slot; the premium one must differ, or each would overwrite
  // the other's progress.
  EXPECT_EQ(GameServicesWrapper::GetSaveGameName(GameProviderType::ANDROID), "My_Saved_Game");
  EXPECT_EQ(GameServicesWrapper::GetSaveGameName(GameProviderType::IOS), "My_Saved_Game");
  EXPECT_EQ(GameServicesWrapper::GetSaveGameName(GameProviderType::ANDROID_PREMIUM), "MySaveGamePremium");
}

TEST_F(CloudSaveTest, ANewPlayersCopyReachesTheCloudInTheFirstFrames) {
  Start();
  // The first access creates the new player's record; this is the copy expected in the cloud a few
  // frames later.
  DataUtility::RoammingData();
  Step(4);
  auto copy = Slot("My_Saved_Game");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(DataUtility::ToJson(*copy), DataUtility::ToJson(DataUtility::RoammingData()));
  EXPECT_TRUE(restores.empty());
}

TEST_F(CloudSaveTest, NoWriteBeforeTheFirstReadCompletesAndOnlyTheLatestIsHeld) {
  cloud->failReads = 1;
  Start();
  DataUtility::RoammingData();
  Step(4);
  DataUtility::RoammingData().SetMoney(777);
  DataUtility::SaveRoammingData(true);
  // Half an interval is too short for the second read, so the cloud copy is still unknown and the
  // save of 777 has to wait.
  Step(GameServicesWrapper::kReadRetryFrames / 2);
  EXPECT_FALSE(Wrapper().IsWriteGateOpen());
  EXPECT_TRUE(cloud->writes.empty()) << "wrote while the cloud copy was unknown";

  // Now about one and a half intervals have passed: enough for one retry, not for two, hence
  // exactly 2 reads. The new player's save and the one with 777 collapse into a single write.
  Step(GameServicesWrapper::kReadRetryFrames);
  EXPECT_EQ(cloud->reads, 2);
  EXPECT_TRUE(Wrapper().IsWriteGateOpen());
  ASSERT_EQ(cloud->writes.size(), 1u);
  auto copy = Slot("My_Saved_Game");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Money(), 777);
}

TEST_F(CloudSaveTest, AFreshInstallNeverOverwritesProgressInTheCloud) {
  cloud->slots["My_Saved_Game"] = CloudCopy(5000.0f);
  cloud->failReads = 2;
  Start();
  DataUtility::RoammingData();  // a new player
  // Two failed reads need two retries, so three intervals leave room for the third read to
  // succeed.
  Step(3 * GameServicesWrapper::kReadRetryFrames);

  EXPECT_EQ(restores, std::vector<bool>{true});
  EXPECT_EQ(DataUtility::RoammingData().Money(), 12345);
  // Gives any save still waiting time to go out. If the new player's record had been held and sent
  // after the restore, the slot would lose its 12345.
  Step(30);
  auto copy = Slot("My_Saved_Game");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Money(), 12345);
  // Not an equality, because play time may go on counting after the restore.
  EXPECT_GE(copy->totalTimePlayed, 5000.0f);
}

TEST_F(CloudSaveTest, TheAutomaticReadAppliesOnlyACopyPlayedLonger) {
  struct Case {
    float cloudTime;
    float localTime;
    bool applied;
  };
  EXPECT_TRUE(GameServicesWrapper::IsCloudCopyNewer(10.5f, 10.0f));
  // The comparison is strict: with equal times the local record stays.
  EXPECT_FALSE(GameServicesWrapper::IsCloudCopyNewer(10.0f, 10.0f));
  for (const Case& c : {Case{100.0f, 50.0f, true}, Case{50.0f, 100.0f, false}, Case{100.0f, 100.0f, false}}) {
    SCOPED_TRACE(std::to_string(c.cloudTime) + " vs " + std::to_string(c.localTime));
    // Stopping first makes the next Start do a fresh first read, with the gate shut again.
    Wrapper().Stop();
    restores.clear();
    cloud->slots.clear();
    cloud->slots["My_Saved_Game"] = CloudCopy(c.cloudTime, 555);
    DataUtility::RoammingData().totalTimePlayed = c.localTime;
    DataUtility::RoammingData().SetMoney(100);
    Start();
    Step(2);
    EXPECT_EQ(DataUtility::RoammingData().Money(), c.applied ? 555 : 100);
    EXPECT_EQ(restores.size(), c.applied ? 1u : 0u);
    // The gate opens after the read whether or not the copy was applied; otherwise a device that
    // is ahead could not upload.
    EXPECT_TRUE(Wrapper().IsWriteGateOpen());
  }
}

TEST_F(CloudSaveTest, ARestoreKeepsTheLocalSaveFirst) {
  DataUtility::RoammingData().SetDefaultLoginName("Local Hero");
  cloud->slots["My_Saved_Game"] = CloudCopy(9999.0f);
  Start();
  Step(2);
  ASSERT_EQ(restores.size(), 1u);
  const std::string backup = ReadText(DataDir() / GameServicesWrapper::kRestoreBackupName);
  // The backup is JSON text read with FromJson, unlike the cloud copies, which are binary.
  auto kept = DataUtility::FromJson(backup);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->DefaultLoginName(), "Local Hero");
  EXPECT_EQ(DataUtility::RoammingData().DefaultLoginName(), "Ari");
}

// The kept copy holds the account token: written like the save, private and never through a link.
TEST_F(CloudSaveTest, TheKeptLocalSaveIsPrivateAndNeverWrittenThroughALink) {
  // With this mask an ordinarily created file would end up readable by others (0644), so finding
  // 0600 shows that the mode was set on purpose. The old mask is put back before the first ASSERT,
  // since an early return would leave it changed for later tests.
  const mode_t oldMask = ::umask(022);
  DataUtility::RoammingData().SetDefaultLoginName("Local Hero");
  WriteFile(DataDir() / "elsewhere.txt", "untouched");
  // A link already sits under the backup's name. Writing through it would change elsewhere.txt, so
  // it has to be replaced by a real file.
  fs::create_symlink(DataDir() / "elsewhere.txt", DataDir() / GameServicesWrapper::kRestoreBackupName);
  cloud->slots["My_Saved_Game"] = CloudCopy(9999.0f);
  Start();
  Step(2);
  ::umask(oldMask);
  ASSERT_EQ(restores.size(), 1u);
  EXPECT_EQ(ReadText(DataDir() / "elsewhere.txt"), "untouched");
  const fs::path kept = DataDir() / GameServicesWrapper::kRestoreBackupName;
  EXPECT_FALSE(fs::is_symlink(kept));
  struct stat st {};
  // stat follows links, so its mode says something about the kept file only after the link check
  // above.
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto local = DataUtility::FromJson(ReadText(kept));
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->DefaultLoginName(), "Local Hero");
}

TEST_F(CloudSaveTest, ABadCopyChangesNothingAndOpensTheWay) {
  auto spoiled = savetest::FullRecord();
  // The long play time makes the copy win the comparison, so only validation of the shortened unit
  // list can turn it down.
  spoiled->totalTimePlayed = 9999.0f;
  spoiled->units->pop_back();
  const std::vector<std::vector<uint8_t>> copies = {
      ObjectToByteArray(*spoiled),             // fails validation
      {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF},    // does not read
  };
  for (const auto& bytes : copies) {
    Wrapper().Stop();
    restores.clear();
    cloud->slots["My_Saved_Game"] = bytes;
    DataUtility::RoammingData().SetMoney(42);
    Start();
    Step(2);
    EXPECT_TRUE(restores.empty());
    EXPECT_EQ(DataUtility::RoammingData().Money(), 42);
    // An unusable copy still counts as a completed read. If the gate stayed shut, the bad slot
    // could not be replaced by a good save.
    EXPECT_TRUE(Wrapper().IsWriteGateOpen());
  }
}

TEST_F(CloudSaveTest, AManualRestoreAppliesAnyValidCopy) {
  // 50000 against 10 seconds: the automatic rule would refuse this copy, but a restore that was
  // asked for skips the comparison. The slot is filled only after the first read, so that read
  // cannot have applied it.
  DataUtility::RoammingData().totalTimePlayed = 50000.0f;
  Start();
  Step(2);
  cloud->slots["My_Saved_Game"] = CloudCopy(10.0f, 321);
  std::vector<bool> answers;
  Wrapper().Restore([&answers](bool ok) { answers.push_back(ok); });
  Step(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(restores, std::vector<bool>{false});
  EXPECT_EQ(DataUtility::RoammingData().Money(), 321);

  // The failure is used up by the first of these two restores. The second finds an empty slot and
  // still answers true: the answer tells that the read went through, not that a copy was applied,
  // and the restore count stays at 1.
  cloud->failReads = 1;
  Wrapper().Restore([&answers](bool ok) { answers.push_back(ok); });
  cloud->slots.clear();
  Wrapper().Restore([&answers](bool ok) { answers.push_back(ok); });
  Step(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(restores.size(), 1u);
}

TEST_F(CloudSaveTest, ThePremiumEditionUsesOnlyItsOwnSlot) {
  cloud->slots["My_Saved_Game"] = CloudCopy(9999.0f);
  Start(GameProviderType::ANDROID_PREMIUM);
  DataUtility::RoammingData();
  Step(4);
  // The standard slot's copy has been played far longer, so it would have been applied had this
  // edition read that slot on start.
  EXPECT_TRUE(restores.empty());
  ASSERT_FALSE(cloud->writes.empty());
  for (const std::string& name : cloud->writes) EXPECT_EQ(name, "MySaveGamePremium");
}

// Writes reach the service one at a time: while one is in flight the latest request waits, and the
// callers of a request it replaced hear the replacing write's answer.
TEST_F(CloudSaveTest, WritesRunOneAfterTheOtherAndTheLastRequestWins) {
  Start();
  Step(2);
  ASSERT_TRUE(Wrapper().IsWriteGateOpen());
  cloud->writes.clear();
  std::vector<std::string> answers;
  auto answer = [&answers](const char* who) { return [&answers, who](bool ok) { answers.push_back(std::string(who) + (ok ? " ok" : " failed")); }; };
  // Four requests before any frame runs. The first goes out at once; the others take turns in the
  // single waiting place, each replacing the one before.
  Wrapper().WriteSavedGame(CloudCopy(1.0f, 1), answer("first"));
  Wrapper().WriteSavedGame(CloudCopy(2.0f, 2), answer("second"));
  Wrapper().Backup(answer("backup"));
  Wrapper().WriteSavedGame(CloudCopy(3.0f, 3), answer("last"));
  EXPECT_EQ(cloud->writes.size(), 1u) << "only the first is in flight";
  Step(1);
  EXPECT_EQ(answers, std::vector<std::string>{"first ok"});
  // The answer to the first write launches the waiting one in the same frame.
  ASSERT_EQ(cloud->writes.size(), 2u);
  Step(2);
  // One write answers three callers, in the order they asked. The second caller and the backup
  // hear "ok" although the slot ends up with the last request's data, 3.
  EXPECT_EQ(answers, (std::vector<std::string>{"first ok", "second ok", "backup ok", "last ok"}));
  EXPECT_EQ(cloud->writes.size(), 2u) << "the second and the backup were replaced";
  EXPECT_EQ(Slot("My_Saved_Game")->Money(), 3);
}

TEST_F(CloudSaveTest, ABackupWritesTheEditionsSlotWhileARestoreReadsTheStandardOne) {
  Start(GameProviderType::ANDROID_PREMIUM);
  Step(2);
  DataUtility::RoammingData().SetMoney(4321);
  std::vector<bool> answers;
  Wrapper().Backup([&answers](bool ok) { answers.push_back(ok); });
  Step(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_NE(Slot("MySaveGamePremium"), nullptr);
  EXPECT_EQ(Slot("MySaveGamePremium")->Money(), 4321);
  EXPECT_EQ(Slot("My_Saved_Game"), nullptr);

  cloud->slots["My_Saved_Game"] = CloudCopy(5.0f, 99);
  // A restore reads the standard slot even in the premium edition, which is how progress from the
  // standard edition can be brought over: money goes from 4321 to 99.
  Wrapper().Restore([&answers](bool ok) { answers.push_back(ok); });
  Step(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(DataUtility::RoammingData().Money(), 99);

  // Without an initialised service nothing is written and the caller hears so at once.
  Wrapper().Stop();
  cloud->initialised = false;
  Wrapper().Start(cloud, GameProviderType::ANDROID);
  // No Step follows, so the failure has to be reported inside the call itself.
  Wrapper().Backup([&answers](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers.back(), false);
}

}  // namespace

namespace {

// Stand-ins of the live features that count their re-initialisations.
struct CountingQuests : QuestManager {
  void Init() override { ++inits; }
  int inits = 0;
};
struct CountingEventQuests : EventQuestsManager {
  // Keeps the flag of each call, so the list shows both how often Init ran and whether it was told
  // to wipe progress.
  void Init(bool clean) override { cleans.push_back(clean); }
  std::vector<bool> cleans;
};
struct CountingBattlePass : BattleEventManager {
  void Init(bool clean) override { cleans.push_back(clean); }
  std::vector<bool> cleans;
};

TEST_F(CloudSaveTest, AfterARestoreTheLiveFeaturesStartAgainAndTheAutomaticOneRestartsTheGuide) {
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic ? "automatic read" : "asked for by the player");
    auto quests = std::make_shared<CountingQuests>();
    auto eventQuests = std::make_shared<CountingEventQuests>();
    auto battlePass = std::make_shared<CountingBattlePass>();
    QuestManager::Install(quests);
    EventQuestsManager::Install(eventQuests);
    BattleEventManager::Install(battlePass);
    engine::GameObject* guide = engine::GameObject::Create("Tutorial");
    engine::GameObject* step = engine::GameObject::Create("Overlay");
    // The overlay hangs under the guide, so destroying the guide at the end of the round takes it
    // along.
    step->transform()->SetParent(guide->transform(), false);
    guide->AddComponent<Tutorial>()->overlay = step;
    // The guide has to be running beforehand, or the check after the restore could not tell a
    // restart from a guide that was never active.
    ASSERT_TRUE(Tutorial::Instance()->IsDoing());

    // Called directly, because the fixture has put its recorder in place of this action.
    GameServicesWrapper::DefaultAfterRestore(automatic);
    EXPECT_EQ(quests->inits, 1);
    EXPECT_EQ(eventQuests->cleans, std::vector<bool>{false}) << "the restored progress is kept";
    EXPECT_EQ(battlePass->cleans, std::vector<bool>{false});
    // An automatic restore resets the running guide, while one the player asked for leaves it as
    // it was.
    EXPECT_EQ(Tutorial::Instance()->IsDoing(), !automatic) << "the automatic read starts the guide again";

    QuestManager::Uninstall();
    EventQuestsManager::Uninstall();
    BattleEventManager::Uninstall();
    // The guide goes first and a frame runs, so the next round's Tutorial is not confused with
    // this one.
    engine::Destroy(guide);
    Step(1);
  }
}

}  // namespace
