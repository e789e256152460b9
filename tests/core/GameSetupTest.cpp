#include "core/GameSetup.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlefieldController.h"
#include "core/EventDispatcher.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/EventService.h"
#include "liveops/QuestManager.h"
#include "platform/ads/FakeAds.h"
#include "screens/home/MenuUIController.h"
#include "services/AdsManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;
using coretest::FixtureSettings;
using engine::LogLevel;

// Counts the postings of one event through the shared dispatcher and keeps their parameters.
class EventProbe {
 public:
  // The probe's own address is the owner, and the callback captures this. For that reason it
  // cannot be copied and must unregister in its destructor: the shared dispatcher outlives it.
  explicit EventProbe(EventID id) : id_(id) {
    EventDispatcher::Instance().RegisterListener(id_, this, "probe", [this](engine::Component* s, const std::any& p) {
      senders.push_back(s);
      params.push_back(p);
    });
  }
  ~EventProbe() { EventDispatcher::Instance().RemoveListener(id_, this, "probe"); }
  EventProbe(const EventProbe&) = delete;
  EventProbe& operator=(const EventProbe&) = delete;

  int count() const { return static_cast<int>(params.size()); }
  // Filled together with params, so the same index in both belongs to one posting.
  std::vector<engine::Component*> senders;
  std::vector<std::any> params;

 private:
  // Kept so that the destructor removes the registration from the same event it was made for.
  EventID id_;
};

using GameSetupTest = CoreFixture;

TEST_F(GameSetupTest, WakeAppliesTheSettingsFile) {
  GameSetup* setup = MakeSetup();
  EXPECT_FALSE(setup->StartupFailed());
  // Edition 0 in the fixture file selects the first entry of each list, hence the suffix -0.
  EXPECT_EQ(setup->ServerUrl(), "prod-0");
  EXPECT_EQ(setup->ClientKey(), "client-0");
  EXPECT_EQ(setup->MediationAppKey(), "mediation-0");
  EXPECT_EQ(setup->GameId(), 7);
  EXPECT_EQ(setup->LimitCampaignMap(), 53);
  EXPECT_EQ(setup->TimeSecondsInDay(), 86400);
  EXPECT_EQ(setup->GameVersion(), 987);
  EXPECT_EQ(setup->TournamentVersion(), 55);
  EXPECT_EQ(setup->TestVersion(), 3);
  EXPECT_TRUE(setup->ShowLog());
  EXPECT_TRUE(Log::IsShowLog());
  EXPECT_EQ(setup->ForceMapTournament, -1);
  EXPECT_EQ(GameSetup::Instance(), setup);
}

TEST_F(GameSetupTest, ServerAddressFollowsTheTestSwitches) {
  struct Row {
    bool isTest, isTestServerLocal;
    GameProviderType edition;
    const char *server, *giftCode;
  };
  // isTest decides first: without it the production list is used whatever the local switch says.
  // With it the local switch chooses between sandbox and local. The edition only picks the index,
  // so IOS with both switches on gives "local-1".
  const Row rows[] = {
      {false, false, GameProviderType::ANDROID, "prod-0", "gift-prod-0"},
      {false, true, GameProviderType::ANDROID, "prod-0", "gift-prod-0"},  // the local list needs a test build
      {true, false, GameProviderType::ANDROID, "sandbox-0", "gift-sandbox-0"},
      {true, true, GameProviderType::ANDROID, "local-0", "gift-local-0"},
      {false, false, GameProviderType::ANDROID_PREMIUM, "prod-2", "gift-prod-2"},
      {true, true, GameProviderType::IOS, "local-1", "gift-local-1"},
  };
  // One object serves the whole table, so the addresses must be worked out again after each setter
  // and not kept from the wake.
  GameSetup* setup = MakeSetup();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.isTest) + std::to_string(r.isTestServerLocal) +
                 GameProviderTypeName(r.edition));
    setup->SetIsTest(r.isTest);
    setup->SetIsTestServerLocal(r.isTestServerLocal);
    setup->SetGameProviderType(r.edition);
    EXPECT_EQ(setup->ServerUrl(), r.server);
    EXPECT_EQ(setup->ServerGiftCodeUrl(), r.giftCode);
  }
}

TEST_F(GameSetupTest, TestPurchasesAndAdSkippingNeedATestBuild) {
  struct Row {
    bool isTest, flag, expected;
  };
  // The getters return the flag and isTest together, so only the last row gives true. In the
  // second row the field itself keeps its true value even though the getter hides it.
  const Row rows[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
  GameSetup* setup = MakeSetup();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.isTest) + std::to_string(r.flag));
    setup->SetIsTest(r.isTest);
    setup->SetIsTestIAP(r.flag);
    setup->SetIgnoreWatchAds(r.flag);
    EXPECT_EQ(setup->IsTestIAP(), r.expected);
    EXPECT_EQ(setup->IgnoreWatchAds(), r.expected);
    // The setters write only their own switch.
    EXPECT_EQ(setup->isTestIAP, r.flag);
    EXPECT_EQ(setup->IsTest(), r.isTest);
  }
}

TEST_F(GameSetupTest, EditionMissingFromAListReadsAsEmptyWithAnError) {
  GameSetup* setup = MakeSetup();
  // Shortened after the wake, past the validation, to reach the getter's own bounds check: edition
  // 2 against a list of one entry.
  setup->clientKeys.resize(1);
  setup->SetGameProviderType(GameProviderType::ANDROID_PREMIUM);
  EXPECT_EQ(setup->ClientKey(), "");
  EXPECT_TRUE(logs.Has("[Setup] clientKeys has no entry for edition 2"));
  EXPECT_FALSE(logs.Has("client-0"));  // keys are never written to the log
}

TEST_F(GameSetupTest, SettingsThatFailValidationStopTheStartUp) {
  nlohmann::json settings = FixtureSettings();
  // Edition 2 needs index 2, and the list written here ends at index 1.
  settings["gameProviderType"] = 2;
  settings["attributionAppIds"] = {"a-0", "a-1"};
  WriteSettings(settings);
  GameSetup* setup = MakeSetup();
  EXPECT_TRUE(setup->StartupFailed());
  EXPECT_NE(setup->StartupError().find("attributionAppIds has no entry for edition 2 (ANDROID_PREMIUM)"),
            std::string::npos);
  EXPECT_TRUE(logs.Has("[Setup] Settings settings/GameSettings: attributionAppIds has no entry for edition 2"));
  // A failed start must stay where it is: frames go by, yet the step remains at -1.
  Step(8);
  EXPECT_EQ(setup->StartupStep(), -1);
}

TEST_F(GameSetupTest, StartUpRunsOneStepPerFrame) {
  GameSetup* setup = MakeSetup();
  // Waking alone runs no step; -1 means that none has run. After n frames the value is n - 1,
  // until it stops at the last step.
  EXPECT_EQ(setup->StartupStep(), -1);
  Step();
  EXPECT_EQ(setup->StartupStep(), 0);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 1000);
  Step();
  EXPECT_EQ(setup->StartupStep(), 1);
  // Twelve frames have now passed, so this check holds as long as kStartupSteps is at most 12.
  Step(10);
  EXPECT_EQ(setup->StartupStep(), GameSetup::kStartupSteps - 1);
}

// Stand-ins of the live features: the event list answers as told, the managers count their starts.
struct ScriptedEvents : EventService {
  void SyncAllEvent(bool showLoading, std::function<void(bool)> onDone) override {
    loadings.push_back(showLoading);
    // Answers before returning, so the effects of the sync are already visible at the end of the
    // frame that asked for it.
    onDone(success);
  }
  bool success = true;
  std::vector<bool> loadings;
};
struct CountingQuests : QuestManager {
  void Init() override { ++inits; }
  int inits = 0;
};
struct CountingEventQuests : EventQuestsManager {
  void Init(bool clean) override { cleans.push_back(clean); }
  std::vector<bool> cleans;
};
struct CountingBattlePass : BattleEventManager {
  void Init(bool clean) override { cleans.push_back(clean); }
  std::vector<bool> cleans;
};

TEST_F(GameSetupTest, WakeAsksForAdsAndStepTwoRebuildsQuestsAndSyncsTheLiveEvents) {
  struct Case {
    const char* name;
    bool syncSucceeds, menuScene;
    // How often the two event managers are expected to start: once if the sync succeeds and the
    // scene has a menu controller, otherwise not at all.
    size_t eventInits;
  } cases[] = {
      {"menu scene, sync ok", true, true, 1},
      {"battle scene, sync ok", true, false, 0},
      {"menu scene, sync failed", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading the scene anew removes the root object of the previous row; otherwise the new one
    // would find it and destroy itself.
    engine::SceneManager::LoadSceneNow("CoreTestEmpty");
    auto ads = std::make_shared<platform::FakeAds>();
    AdsManager::Instance().SetSdk(ads);
    auto events = std::make_shared<ScriptedEvents>();
    events->success = c.syncSucceeds;
    auto quests = std::make_shared<CountingQuests>();
    auto eventQuests = std::make_shared<CountingEventQuests>();
    auto battlePass = std::make_shared<CountingBattlePass>();
    // Installed before MakeSetup, because the start-up steps look the services up on their own.
    EventService::Install(events);
    QuestManager::Install(quests);
    EventQuestsManager::Install(eventQuests);
    BattleEventManager::Install(battlePass);
    if (c.menuScene) engine::GameObject::Create("MenuUIController")->AddComponent<MenuUIController>();

    // Taken after SetSdk, so the difference below covers the wake alone.
    const int starts = ads->starts;
    GameSetup* setup = MakeSetup();
    EXPECT_EQ(ads->starts, starts + 1) << "a fresh mediation adapter starts the service at wake";
    // Rewarded videos load by themselves; the interstitial is asked for.
    EXPECT_EQ(ads->loads, std::vector<platform::AdKind>{platform::AdKind::Interstitial});
    // Two frames end at step 1, where quests and events must still be untouched; the third frame
    // runs step 2.
    Step(2);
    EXPECT_EQ(setup->StartupStep(), 1);
    EXPECT_EQ(quests->inits, 0);
    EXPECT_TRUE(events->loadings.empty());
    Step();
    EXPECT_EQ(setup->StartupStep(), 2);
    EXPECT_EQ(quests->inits, 1);
    EXPECT_EQ(events->loadings, std::vector<bool>{false}) << "synchronised once, without the loading panel";
    // Builds a list of eventInits times false, so one comparison checks both the number of calls
    // and that none asked for a clean start.
    EXPECT_EQ(eventQuests->cleans, std::vector<bool>(c.eventInits, false)) << "saved progress is kept";
    EXPECT_EQ(battlePass->cleans, std::vector<bool>(c.eventInits, false));

    EventService::Uninstall();
    QuestManager::Uninstall();
    EventQuestsManager::Uninstall();
    BattleEventManager::Uninstall();
    AdsManager::Instance().SetSdk(nullptr);
  }
}

TEST_F(GameSetupTest, ShowLogDrivesTheLoggerAndTheDebugObjects) {
  GameSetup* setup = MakeSetup();
  engine::GameObject* reporter = engine::GameObject::Create("Reporter");
  setup->reporterGo = reporter;
  // One call must reach both the logger and the linked object.
  setup->SetShowLog(false);
  EXPECT_FALSE(Log::IsShowLog());
  EXPECT_FALSE(reporter->activeSelf());
  setup->SetShowLog(true);
  EXPECT_TRUE(reporter->activeSelf());
  // Turning the log on writes a line itself, which is possible only if the switch is set before
  // the line is logged.
  EXPECT_TRUE(logs.HasExact(LogLevel::Info, "[Log] Set log: True"));
}

TEST_F(GameSetupTest, BuildDescriptorTakesTheVersionsAndHidesWithoutLogging) {
  nlohmann::json settings = FixtureSettings();
  settings["showLog"] = false;
  WriteSettings(settings);
  // The scene links the descriptor before the root object wakes.
  engine::GameObject* root = engine::GameObject::Create("Root");
  // An inactive object does not wake its components, so testVersion can be linked first.
  // Activating the root below then wakes it with the link in place.
  root->SetActive(false);
  auto* setup = root->AddComponent<GameSetup>();
  auto* build = engine::GameObject::Create("Version")->AddComponent<BuildSetup>();
  setup->testVersion = build;
  root->SetActive(true);
  EXPECT_EQ(build->versionCode, 987);
  EXPECT_EQ(build->version, "9.8.7");
  // Must reach the linked descriptor at once, without another wake.
  setup->SetGameVersion(990);
  EXPECT_EQ(build->versionCode, 990);
  // The descriptor hides itself in a frame, not at the wake, so one step is needed before the
  // check.
  Step();
  EXPECT_FALSE(build->canShowUI);
  EXPECT_FALSE(build->gameObject()->activeSelf());
}

TEST_F(GameSetupTest, BackKeyPostsOncePerPress) {
  GameSetup* setup = MakeSetup();
  EventProbe escape(EventID::InputKeyCodeEscape);
  auto& queue = engine::Input::Queue();
  queue.PushKey(engine::KeyCode::Escape, engine::KeyAction::Down);
  Step();
  EXPECT_EQ(escape.count(), 1);
  // The held key stays down over five frames and must not post again; what counts is the press,
  // not the state.
  Step(5);  // held
  EXPECT_EQ(escape.count(), 1);
  queue.PushKey(engine::KeyCode::Escape, engine::KeyAction::Up);
  Step();
  // Down and up both arrive before the next frame. A reading of the key's state alone would miss
  // this tap, yet it has to count as a press.
  queue.PushKey(engine::KeyCode::Escape, engine::KeyAction::Down);
  queue.PushKey(engine::KeyCode::Escape, engine::KeyAction::Up);
  Step(3);
  // Stops the test if the count is wrong, since the lines below index into the lists.
  ASSERT_EQ(escape.count(), 2);
  EXPECT_EQ(escape.senders[0], setup);
  EXPECT_FALSE(escape.params[0].has_value());
}

TEST_F(GameSetupTest, ApplicationPausePostsTheState) {
  GameSetup* setup = MakeSetup();
  EventProbe pause(EventID::OnApplicationPause);
  // The notification posts directly; no frame has to run in between.
  engine_->NotifyApplicationPause(true);
  engine_->NotifyApplicationPause(false);
  ASSERT_EQ(pause.count(), 2);
  EXPECT_EQ(std::any_cast<bool>(pause.params[0]), true);
  EXPECT_EQ(std::any_cast<bool>(pause.params[1]), false);
  EXPECT_EQ(pause.senders[0], setup);
}

TEST_F(GameSetupTest, TimeScaleWritesReachTheEngineAndPostTheChange) {
  GameSetup* setup = MakeSetup();
  EventProbe change(EventID::TimeScaleChange);
  setup->SetTimeScale(1.75f);
  // 1.75 is exact in both float and double, so the scale can be compared without a tolerance. The
  // parameter must be a float, as any_cast does not convert.
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1.75);
  ASSERT_EQ(change.count(), 1);
  EXPECT_EQ(std::any_cast<float>(change.params[0]), 1.75f);
}

TEST_F(GameSetupTest, NestedPausesResumeOnlyWhenTheLastLetsGo) {
  GameSetup* setup = MakeSetup();
  setup->SetTimeScale(1.75f);
  const PauseHolder::Id popup = setup->HoldPause();
  EXPECT_TRUE(setup->IsPause());
  const PauseHolder::Id dialog = setup->HoldPause();
  // Each hold has its own id and time resumes when the last one is gone, so releasing popup leaves
  // dialog in force.
  setup->ReleasePause(popup);
  EXPECT_TRUE(setup->IsPause());
  // Were this a plain counter, the second release would use up dialog's hold and resume the game
  // too early.
  setup->ReleasePause(popup);  // twice: nothing
  EXPECT_TRUE(setup->IsPause());
  setup->ReleasePause(dialog);
  EXPECT_FALSE(setup->IsPause());
  EXPECT_FLOAT_EQ(setup->TimeScale(), 1.75f);

  // The anonymous form nests the same way, and a stray "false" changes nothing.
  setup->SetIsPause(true);
  setup->SetIsPause(true);
  // Two anonymous pauses need two releases; one is still left after this line.
  setup->SetIsPause(false);
  EXPECT_TRUE(setup->IsPause());
  setup->SetIsPause(false);
  // One more release than pauses: it must not drive the nesting below zero, or the next pause
  // would have no effect.
  setup->SetIsPause(false);
  EXPECT_FLOAT_EQ(setup->TimeScale(), 1.75f);
}

TEST_F(GameSetupTest, DirectWritesShareTheHolder) {
  GameSetup* setup = MakeSetup();
  const PauseHolder::Id popup = setup->HoldPause();
  // The new speed is remembered behind the hold, and the engine takes it over when popup is
  // released.
  setup->SetTimeScale(1.75f);  // speed-up bought while the pause popup is open
  EXPECT_TRUE(setup->IsPause());
  EXPECT_FLOAT_EQ(setup->TimeScaleCache(), 1.75f);
  setup->ReleasePause(popup);
  EXPECT_FLOAT_EQ(setup->TimeScale(), 1.75f);

  setup->SetTimeScale(0.0f);  // an ad takes the screen
  const PauseHolder::Id dialog = setup->HoldPause();
  // A direct 0 counts as one more hold, and a direct write above 0 ends it. The dialog's hold is
  // untouched, so the game stays paused until its release.
  setup->SetTimeScale(1.0f);  // the ad ends, the dialog still holds
  EXPECT_TRUE(setup->IsPause());
  setup->ReleasePause(dialog);
  EXPECT_FLOAT_EQ(setup->TimeScale(), 1.0f);
}

TEST_F(GameSetupTest, LeavingTheSceneEndsItsPausesAndTheGameRunsAtItsLastSpeed) {
  struct Case {
    const char* name;
    // Which of the three ways of stopping time are in force when the scene is left; the last row
    // checks that the speed also survives without a hold.
    bool screenHold, anonymousHold, directZero;
    float expected;
  } cases[] = {
      {"a screen's hold", true, false, false, 1.75f},
      {"an anonymous pause", false, true, false, 1.75f},
      {"a direct 0 write", false, false, true, 1.75f},
      {"all three at once", true, true, true, 1.75f},
      {"nothing held", false, false, false, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the previous row's root object away, so that MakeSetup below returns the instance in
    // charge.
    engine::SceneManager::LoadSceneNow("CoreTestEmpty");
    GameSetup* setup = MakeSetup();
    setup->SetTimeScale(1.75f);
    // The id is dropped on purpose: like a screen destroyed with its scene, nobody is left to
    // release the hold.
    if (c.screenHold) setup->HoldPause();
    if (c.anonymousHold) setup->SetIsPause(true);
    if (c.directZero) setup->SetTimeScale(0.0f);
    // Unlike LoadSceneNow, this change takes effect in the next frame, so the old root object goes
    // away during Step.
    engine::SceneManager::LoadScene("CoreTestOther");
    Step();
    // The expected speed is the last one above 0, also when a direct 0 was written after it.
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), c.expected);
    const double before = engine::Time::time();
    Step(4);
    EXPECT_GT(engine::Time::time(), before) << "game time runs in the next scene";

    // The next scene's root object starts unheld: its own pause and resume work as usual.
    GameSetup* next = MakeSetup();
    // A hold left over from the old scene would keep time stopped after this single release.
    const PauseHolder::Id id = next->HoldPause();
    EXPECT_TRUE(next->IsPause());
    next->ReleasePause(id);
    EXPECT_FLOAT_EQ(next->TimeScale(), 1.75f);
  }
}

TEST_F(GameSetupTest, TournamentBattleAppliesNoScaleAndNoPause) {
  GameSetup* setup = MakeSetup();
  // The tournament rule needs both this mode index and the battle flag. The fixture sets the index
  // back to -1 afterwards.
  BattlefieldController::ModeIndex = 3;
  setup->SetIsInBattle(true);
  ASSERT_TRUE(setup->IsTournamentBattle());
  EventProbe change(EventID::TimeScaleChange);
  setup->SetIsPause(true);
  EXPECT_FALSE(setup->IsPause());
  // The id 0 stands for no hold, because none is taken in this state.
  EXPECT_EQ(setup->HoldPause(), 0);
  setup->SetTimeScale(0.0f);
  // Scales above 0 are refused like 0, so the engine stays at 1 and no change is posted.
  setup->SetTimeScale(2.0f);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1.0);
  EXPECT_EQ(change.count(), 0);

  // Not in a battle, or another mode: pauses apply again.
  setup->SetIsInBattle(false);
  EXPECT_FALSE(setup->IsTournamentBattle());
  BattlefieldController::ModeIndex = 0;
  setup->SetIsInBattle(true);
  EXPECT_FALSE(setup->IsTournamentBattle());
  setup->SetIsPause(true);
  EXPECT_TRUE(setup->IsPause());
}

TEST_F(GameSetupTest, StoreIdsAndLinksAreFiltered) {
  GameSetup* setup = MakeSetup();
  setup->OpenStore("com.example.game_2");
  // Refused as a whole, not cut to its usable part: three refusals are logged and nothing is
  // launched for them. Letters, digits, dots and underscores get through, as the first id shows.
  setup->OpenStore("com.example;rm -rf ~");
  setup->OpenStore("");
  setup->OpenStore("a/../b");
  setup->OpenDiscordURL();
  ASSERT_EQ(launched.size(), 2u);
  // The link is one element of the argument list, made by appending the id to storeLinkScheme.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://store.example.invalid/app?id=com.example.game_2"}));
  EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "https://chat.example.invalid/join"}));
  EXPECT_EQ(logs.Count("[Setup] Store id refused"), 3);

  // Changed after the wake, so the link has to be checked when it is opened; the number of
  // launches stays at 2.
  setup->discordUrl = "javascript:alert(1)";
  setup->OpenDiscordURL();
  EXPECT_EQ(launched.size(), 2u);
}

// Calls a static function on plain numbers, so it needs neither the fixture nor an engine.
TEST(GameSetupDayTest, DaysSinceFirstStartRoundHalvesToEven) {
  constexpr int64_t start = 1'700'000'000;
  constexpr int64_t hour = 3600;
  struct Row {
    int64_t elapsed;
    int day;
  };
  // 60 h is 2.5 days and goes to the even 2, so day 3, while 84 h is 3.5 days and goes to the even
  // 4, so day 5. Rounding halves up would give 4 for the 60 h row.
  const Row rows[] = {{2 * hour, 1}, {36 * hour, 3}, {60 * hour, 3}, {84 * hour, 5}, {-5 * hour, 1}, {13 * hour, 2}};
  for (const Row& r : rows) EXPECT_EQ(GameSetup::DayCurrent(start + r.elapsed, start), r.day) << r.elapsed;
}

TEST_F(GameSetupTest, SecondRootObjectInTheSceneDestroysItself) {
  GameSetup* first = MakeSetup("First");
  ASSERT_EQ(GameSetup::Instance(), first);
  GameSetup* second = MakeSetup("Second");
  // No frame has run since, so the object is marked as destroyed but its memory can still be
  // asked.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(GameSetup::Instance(), first);
}

}  // namespace
