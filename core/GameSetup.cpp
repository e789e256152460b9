/*
 * Brings the game up and then serves its settings, clocks and speed. Awake loads and applies the
 * settings and hooks up the client, purchases and ads; Start launches a routine that runs one
 * numbered step per frame, where later steps lean on the save read in step 0. Afterwards the
 * object answers for the addresses and keys of the running edition, for the versions and for the
 * game speed, whose changes go through pause_ and WriteEngineScale. OnDestroy takes back hooks and
 * pauses, so a listener added in Awake or in a step needs its counterpart there.
 */
#include "core/GameSetup.h"

#include <ifaddrs.h>

#include <algorithm>
#include <cmath>
#include <net/if.h>

#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "data/ConfigConstants.h"
#include "core/EventDispatcher.h"
#include "core/ExternalLink.h"
#include "core/GraphicUtility.h"
#include "core/Log.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/EventService.h"
#include "liveops/QuestManager.h"
#include "screens/home/MenuUIController.h"
#include "screens/home/PanelHome.h"
#include "screens/TryFullArtifactService.h"
#include "services/AdsManager.h"
#include "services/AdsCallbackData.h"
#include "services/AppFramework.h"
#include "services/analytics/AttributionAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "services/server/GameClient.h"
#include "services/server/GameClientService.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tournament/TourV2Service.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(GameSetup, "GameSetup");

void GameSetup::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  // Addresses and keys stay out: fields are dumped by the driver.
  v("isTest", isTest);
  v("isTestServerLocal", isTestServerLocal);
  v("showLog", showLog);
  v("isTestIAP", isTestIAP);
  v("ignoreWatchAds", ignoreWatchAds);
  v("testVersion", testVersion);
  v("gameProviderType", gameProviderType);
  v("timeSecondsInDay", timeSecondsInDay);
  v("limitCampaignMap", limitCampaignMap);
  v("gameId", gameId);
  v("reporterGo", reporterGo);
  v("fpsGo", fpsGo);
  v("ForceTimePlayAITournament", ForceTimePlayAITournament);
  v("ForceTroopClothSets", ForceTroopClothSets);
  v("ForceFullSkillTalent", ForceFullSkillTalent);
  v("ForceMapTournament", ForceMapTournament);
  // Run state rather than settings: whether a battle is on, and the startup step begun last.
  v("IsInBattle", isInBattle_);
  v("startupStep", startupStep_);
}

void GameSetup::Awake() {
  // An instance the singleton refuses stops here, before it loads settings or hooks listeners a
  // second time.
  if (!AwakeSingleton()) return;
  std::string error;
  if (std::optional<GameSettings> settings = GameSettings::Load(&error)) {
    ApplySettings(*settings);
  } else {
    // The fields keep the values they had and the rest of Awake still runs; it is Start that ends
    // a failed startup.
    startupError_ = error;
  }
  // Comes after ApplySettings, which overwrites showLog: this call carries the value to the log
  // and the two debug objects.
  SetShowLog(showLog);
  // Needs the settings first too, for the length of the game day.
  TimeLocal().Setup(DateTime::LocalNow(), false, timeSecondsInDay);
  SubscribePurchases();
  GameClient& client = GameClient::Instance();
  // Both listeners look the panels up when the event fires, so they hold no pointer to a screen
  // object that may be gone by then. The returned ids are kept for OnDestroy.
  hideLoadingHook_ = client.OnHideLoading.AddListener([] {
    if (PanelController* panels = PanelController::Instance()) panels->HideLoading();
  });
  showLoadingHook_ = client.OnShowLoading.AddListener([] {
    if (PanelController* panels = PanelController::Instance())
      panels->OpenLoading(static_cast<float>(GameClient::connectTimeOut), true);
  });
  AdsManager& ads = AdsManager::Instance();
  ads.Init();
  ads.LoadRewardAds();
  ads.LoadInterstitialAds();
}

void GameSetup::OnDestroy() {
  // The scene goes, and every hold its screens and writes took goes with it: the engine's scale (shared by
  // every scene) returns to the scale they paused, i.e. the last speed the game was set to.
  if (pause_.IsHeld()) {
    // ReleaseAll ends these holds as well; ids left in the list would name holds that no longer
    // exist.
    anonymousHolds_.clear();
    WriteEngineScale(pause_.ReleaseAll());
  }
  GameClient& client = GameClient::Instance();
  // 0 stands for no listener, as in an instance that left Awake early.
  if (hideLoadingHook_) client.OnHideLoading.RemoveListener(hideLoadingHook_);
  if (showLoadingHook_) client.OnShowLoading.RemoveListener(showLoadingHook_);
  hideLoadingHook_ = showLoadingHook_ = 0;
  UnsubscribePurchases();
  // The listener is added in step 5, so a scene that goes before that has nothing to remove.
  if (listensToAds_) EventDispatcher::Instance().RemoveListener(EventID::AdsShowComplete, this, &GameSetup::OnAdsShowComplete);
  listensToAds_ = false;
}

// Built in place at the first request and kept, so later calls give the same clock. TimeLocal does
// the same.
TimeManager& GameSetup::TimeUTC() {
  if (!timeUTC_) timeUTC_.emplace();
  return *timeUTC_;
}

TimeManager& GameSetup::TimeLocal() {
  if (!timeLocal_) timeLocal_.emplace();
  return *timeLocal_;
}

// Copies the loaded values into the component. One name changes its meaning on the way:
// `testVersion` here is a handle to a BuildSetup object, and the number of that name goes to
// testVersionNumber_.
void GameSetup::ApplySettings(const GameSettings& s) {
  isTest = s.isTest;
  isTestServerLocal = s.isTestServerLocal;
  showLog = s.showLog;
  isTestIAP = s.isTestIAP;
  ignoreWatchAds = s.ignoreWatchAds;
  gameProviderType = s.gameProviderType;
  timeSecondsInDay = s.timeSecondsInDay;
  limitCampaignMap = s.limitCampaignMap;
  serverUrlProductions = s.serverUrlProductions;
  serverUrlSandboxs = s.serverUrlSandboxs;
  serverUrlLocals = s.serverUrlLocals;
  serverGiftCodeProduction = s.serverGiftCodeProduction;
  serverGiftCodeSandboxs = s.serverGiftCodeSandboxs;
  serverGiftCodeLocals = s.serverGiftCodeLocals;
  clientKeys = s.clientKeys;
  gameId = s.gameId;
  emailSupport = s.emailSupport;
  discordUrl = s.discordUrl;
  storeLinkScheme = s.storeLinkScheme;
  pcEditionTag = s.pcEditionTag;
  mediationAppKeys = s.mediationAppKeys;
  attributionDevKeys = s.attributionDevKeys;
  attributionAppIds = s.attributionAppIds;
  ForceTimePlayAITournament = s.ForceTimePlayAITournament;
  ForceTroopClothSets = s.ForceTroopClothSets;
  ForceFullSkillTalent = s.ForceFullSkillTalent;
  ForceMapTournament = s.ForceMapTournament;
  versionCode_ = s.versionCode;
  tournamentVersionCode_ = s.tournamentVersionCode;
  testVersionNumber_ = s.testVersion;
  // The version numbers are kept twice, in this object and, when the scene has one, in the
  // BuildSetup, which the getters prefer.
  if (BuildSetup* build = testVersion.Get()) {
    build->version = s.version;
    build->versionCode = s.versionCode;
    build->tournamentVersionCode = s.tournamentVersionCode;
    build->testVersion = s.testVersion;
  }
}

void GameSetup::Start() {
  if (StartupFailed()) return;
  StartCoroutine(StartupRoutine());
}

// One step per frame; no step waits for an answer (replies come through their callbacks later).
engine::Routine GameSetup::StartupRoutine() {
  for (int step = 0; step < kStartupSteps; ++step) {
    // Step 0 has no wait before it; each later step waits for the next frame, which spreads the
    // work instead of holding up a single frame.
    if (step > 0) co_await engine::NextFrame{};
    RunStartupStep(step);
  }
}

void GameSetup::RunStartupStep(int step) {
  // Written before the work, so if a step throws, the dumped field still names that step.
  startupStep_ = step;
  switch (step) {
    case 0: {
      VorlaCustomSetup();
      // The startup's first use of the save; the token in step 1 and the user properties in step 5
      // come from the same record.
      PlayerRoammingData& data = DataUtility::RoammingData();
      GraphicUtility::SetGraphicResolution(data.Setting().GraphicQuantityType());
      break;
    }
    case 1: {
      // A save that did not read was moved aside at step 0's load: the player hears it once, now that the
      // scene's screen managers have started, in a scene that can show messages.
      if (PanelController* panels = PanelController::Instance())
        if (std::optional<std::string> notice = DataUtility::TakeRecoveryNotice()) panels->OpenNotice(*notice);
      GameClient::Instance().Setup(DataUtility::RoammingData().AuthToken(), gameProviderType, ClientKey());
      // The result is only logged, so a failed time sync does not hold back the later steps.
      GameClientService::Instance().SyncTimeWithServer(false, [](bool ok) {
        Log::Info(std::string("[Setup] Sync time server result: ") + (ok ? "True" : "False"));
      });
      break;
    }
    case 2:
      TryFullArtifactService::Init();
      // The quest and event managers may be absent; each is looked up when needed and skipped when
      // null.
      if (QuestManager* quests = QuestManager::Current()) quests->Init();
      if (EventService* events = EventService::Current()) {
        events->SyncAllEvent(false, [](bool success) {
          // Only the menu scene's event screens take the new list; a failed sync leaves them untouched.
          if (!success || !MenuUIController::Instance()) return;
          if (EventQuestsManager* eventQuests = EventQuestsManager::Current()) eventQuests->Init(false);
          if (BattleEventManager* battlePass = BattleEventManager::Current()) battlePass->Init(false);
          if (PanelHome* home = PanelHome::Instance(); home && home->gameObject()->activeInHierarchy())
            home->ReloadEvent();
        });
      }
      break;
    case 3:
      InitAppServices();
      break;
    case 4:
      InitAttribution();
      break;
    case 5:
      SendUserProperties();
      // A repeat of this step must not register again, or a finished ad could be counted twice.
      if (!listensToAds_) {
        EventDispatcher::Instance().RegisterListener(EventID::AdsShowComplete, this, &GameSetup::OnAdsShowComplete);
        listensToAds_ = true;
      }
      break;
    default:
      break;
  }
}

void GameSetup::InitAppServices() {
  // The flag is inverted: Init gets false when IsTestAnalytics() is true.
  GameAnalytics::Instance().Init(!IsTestAnalytics());
  try {
    // The answer is applied on the main thread, whatever step the routine has reached by then.
    AppFramework::Instance().CheckAndFixDependencies([](const std::string& status) {
      // Collection is switched on whatever the status; the status decides the log line and the
      // flag the remote config gets.
      AppFramework::Instance().SetAnalyticsCollectionEnabled(true);
      if (status == AppFramework::kAvailable) {
        Log::Info("[Setup] App framework ready: " + AppFramework::DefaultAppName());
        GameRemoteConfig::Instance().Init(true);
      } else {
        Log::Error("[Setup] Could not resolve all app framework dependencies: " + status);
        GameRemoteConfig::Instance().Init(false);
      }
    });
  } catch (const std::exception& e) {
    // Covers a throw from the request itself, so the startup goes on. A callback that runs later
    // is outside this try.
    Log::Exception(e);
  }
}

// A missing entry arrives as an empty string, after an error line from EditionEntry.
void GameSetup::InitAttribution() {
  // The scene's own object; a scene without one starts no attribution.
  if (AttributionAnalytics* attribution = AttributionAnalytics::Instance())
    attribution->Init(IsTestAnalytics(), EditionEntry(attributionDevKeys, "attributionDevKeys"),
                      EditionEntry(attributionAppIds, "attributionAppIds"));
}

void GameSetup::SendUserProperties() {
  // The record read in step 0: the data layer keeps it, so it is read again here rather than held.
  PlayerRoammingData& data = DataUtility::RoammingData();
  AnalyticsRoamingData& analytics = data.Analytics();
  GameAnalytics& a = GameAnalytics::Instance();
  a.LogUserProperty("coin", data.Money());
  a.LogUserProperty("exp", data.Exp());
  a.LogUserProperty("treasure_chest", data.TreasureChest());
  a.LogUserProperty("stage_current", data.MapUserRomaingData().MapUnlockedCurrent());
  a.LogUserProperty("day_current", DayCurrent(TimeLocal().NowInSeconds(), analytics.TimeStartGameSeconds()));
  a.LogUserProperty("number_purchased", data.Iap().NumberPurchased());
  a.LogUserProperty("number_show_reward_ad", analytics.NumberShowRewardAdComplete());
  a.LogUserProperty("number_show_inter_ad", analytics.NumberShowInterAdComplete());
  a.LogUserProperty("total_day_play", analytics.NumberDayPlay());
  a.LogUserProperty("total_time_play", data.totalTimePlayed);
  a.LogUserProperty("pandora_chest", data.PandoraChest());
  a.LogUserProperty("tut_point", data.TutorialCheckpoint());
}

void GameSetup::OnAdsShowComplete(engine::Component*, const std::any& param) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // such an event is ignored.
  const AdsCallbackData* ad = std::any_cast<AdsCallbackData>(&param);
  if (!ad || ad->AdsCallbackType != AdsCallbackType::Finished) return;
  AnalyticsRoamingData& analytics = DataUtility::RoammingData().Analytics();
  // SendUserProperties has already run in step 5 when this listener is added, so ads finished in
  // this session do not show in the totals that step sent.
  if (ad->ShowAdsType == ShowAdsType::Interstitial) {
    analytics.SetNumberShowInterAdComplete(analytics.NumberShowInterAdComplete() + 1);
  } else if (ad->ShowAdsType == ShowAdsType::RewardVideo) {
    analytics.SetNumberShowRewardAdComplete(analytics.NumberShowRewardAdComplete() + 1);
  }
}

// Turns the key into an event, so screens can listen instead of polling the input.
void GameSetup::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    EventDispatcher::Instance().PostEvent(this, EventID::InputKeyCodeEscape);
}

void GameSetup::OnApplicationPause(bool paused) {
  EventDispatcher::Instance().PostEvent(this, EventID::OnApplicationPause, paused);
}

// Picks the running edition's entry by its index: for edition 2, a list of two entries logs the
// list's name and gives the empty string. kEmpty is static because a reference is returned. A
// reference into the list holds only until that list is assigned again.
const std::string& GameSetup::EditionEntry(const std::vector<std::string>& list, const char* listName) const {
  static const std::string kEmpty;
  const int edition = static_cast<int>(gameProviderType);
  if (edition < 0 || edition >= static_cast<int>(list.size())) {
    Log::Error(std::string("[Setup] ") + listName + " has no entry for edition " + std::to_string(edition));
    return kEmpty;
  }
  return list[static_cast<size_t>(edition)];
}

// The local switch matters only while IsTest() is true; otherwise the production list is used
// whatever isTestServerLocal says.
const std::string& GameSetup::ServerUrl() const {
  if (!IsTest()) return EditionEntry(serverUrlProductions, "serverUrlProductions");
  if (isTestServerLocal) return EditionEntry(serverUrlLocals, "serverUrlLocals");
  return EditionEntry(serverUrlSandboxs, "serverUrlSandboxs");
}

// Makes the same choice as ServerUrl, so both addresses belong to the same environment. A change
// to one order of tests belongs in the other too.
const std::string& GameSetup::ServerGiftCodeUrl() const {
  if (!IsTest()) return EditionEntry(serverGiftCodeProduction, "serverGiftCodeProduction");
  if (isTestServerLocal) return EditionEntry(serverGiftCodeLocals, "serverGiftCodeLocals");
  return EditionEntry(serverGiftCodeSandboxs, "serverGiftCodeSandboxs");
}

const std::string& GameSetup::ClientKey() const { return EditionEntry(clientKeys, "clientKeys"); }

const std::string& GameSetup::MediationAppKey() const { return EditionEntry(mediationAppKeys, "mediationAppKeys"); }

int GameSetup::GameVersion() const {
  const BuildSetup* build = testVersion.Get();
  return build ? build->versionCode : versionCode_;
}

// Writes both places, so GameVersion gives the new value whether or not the BuildSetup is there.
// The tournament and test versions follow the same pattern.
void GameSetup::SetGameVersion(int value) {
  if (BuildSetup* build = testVersion.Get()) build->versionCode = value;
  versionCode_ = value;
}

int GameSetup::TournamentVersion() const {
  const BuildSetup* build = testVersion.Get();
  return build ? build->tournamentVersionCode : tournamentVersionCode_;
}

void GameSetup::SetTournamentVersion(int value) {
  if (BuildSetup* build = testVersion.Get()) build->tournamentVersionCode = value;
  tournamentVersionCode_ = value;
}

int GameSetup::TestVersion() const {
  const BuildSetup* build = testVersion.Get();
  return build ? build->testVersion : testVersionNumber_;
}

void GameSetup::SetTestVersion(int value) {
  if (BuildSetup* build = testVersion.Get()) build->testVersion = value;
  testVersionNumber_ = value;
}

// The mode index alone does not tell that a battle is running, so both are asked. While this is
// true, the speed and pause calls leave the engine's scale alone.
bool GameSetup::IsTournamentBattle() const {
  return BattlefieldController::ModeIndex == static_cast<int>(GameModeType::Tournament) && isInBattle_;
}

float GameSetup::TimeScale() const { return static_cast<float>(engine::Time::timeScale()); }

void GameSetup::WriteEngineScale(std::optional<float> scale) {
  // No value means the engine's scale stays as it is, and then no event goes out either.
  if (!scale) return;
  engine::Time::SetTimeScale(*scale);
  // From OnDestroy the sender is already dead: the dispatcher would refuse it with an error line, and the
  // listeners go with the scene anyway.
  if (IsAlive()) EventDispatcher::Instance().PostEvent(this, EventID::TimeScaleChange, *scale);
}

void GameSetup::SetTimeScale(float value) {
  if (IsTournamentBattle()) return;
  // pause_ gets the wanted and the current scale and decides what, if anything, reaches the engine
  // now.
  WriteEngineScale(pause_.Write(value, TimeScale()));
}

PauseHolder::Id GameSetup::HoldPause() {
  // 0 is the answer for no hold taken, which SetIsPause tests for.
  if (IsTournamentBattle()) return 0;
  std::optional<float> write;
  const PauseHolder::Id id = pause_.Hold(TimeScale(), write);
  WriteEngineScale(write);
  return id;
}

void GameSetup::ReleasePause(PauseHolder::Id id) {
  // The hold is dropped even in a tournament battle, where only the engine write is left out;
  // otherwise a hold taken before the battle would stay counted after it.
  std::optional<float> write = pause_.Release(id);
  if (!IsTournamentBattle()) WriteEngineScale(write);
}

// Pausing without an id: a true adds a hold, a false ends the newest one added here. After true,
// true, false one of them remains. A false with none left does nothing, and holds taken directly
// through HoldPause are not touched.
void GameSetup::SetIsPause(bool value) {
  if (value) {
    if (PauseHolder::Id id = HoldPause()) anonymousHolds_.push_back(id);
    return;
  }
  if (anonymousHolds_.empty()) return;
  const PauseHolder::Id id = anonymousHolds_.back();
  // Removed before the release, which may post the scale event: a listener that calls back here
  // then finds the list already up to date.
  anonymousHolds_.pop_back();
  ReleasePause(id);
}

// The one switch for the log mode and both debug objects; a scene may lack either object.
void GameSetup::SetShowLog(bool value) {
  showLog = value;
  Log::SetMode(value);
  if (engine::GameObject* go = reporterGo.Get()) go->SetActive(value);
  if (engine::GameObject* go = fpsGo.Get()) go->SetActive(value);
}

bool GameSetup::IsTestAnalytics() const {
  // Asking does not create the record: before the first access it cannot flag a test account.
  return IsTest() || ShowLog() || (!DataUtility::IsDataNull() && DataUtility::RoammingData().Analytics().IsAccountTest());
}

// Tells whether the device has a working network interface, not whether a server can be reached: a
// local network without internet access still gives true. If the list cannot be read the answer is
// false.
bool GameSetup::IsNetworkAvailable(bool /*showNotify*/) const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool available = false;
  for (ifaddrs* a = list; a && !available; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    // An entry can come without an address, so the pointer is tested too. Loopback is left out
    // because it is up even on a device with no connection. The loop ends at the first match.
    available = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  // getifaddrs allocates the list, so it is freed on the way out whether or not a match was found.
  freeifaddrs(list);
  return available;
}

// The id is appended to the store address, so only characters that cannot change the shape of the
// link pass: "com.example.game" opens, while "a/b", "a?b" and an empty id are refused. The error
// line leaves the id out.
void GameSetup::OpenStore(std::string_view id) const {
  bool valid = !id.empty();
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    valid = valid && ok;
  }
  if (!valid) {
    Log::Error("[Setup] Store id refused: only letters, digits, '.' and '_' are allowed");
    return;
  }
  ExternalLink::Open(storeLinkScheme + std::string(id));
}

void GameSetup::OpenDiscordURL() const { ExternalLink::Open(discordUrl); }

void GameSetup::VorlaCustomSetup() {
  // Keeps the display on while nobody touches it.
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  engine::Screen::SetTargetFrameRate(1000);
  engine::Debug::Log("TourV2 userID " + TourV2Service::UserID());
  engine::Debug::Log("TourV2 deviceUniqueIdentifier " + TourV2Service::DeviceUniqueIdentifier());
}

// Numbers the day of play from 1, rounding the elapsed days to the nearest whole. With 0.4 days
// gone it is day 1, with 0.6 already day 2. A clock set back before the first start counts as zero
// days and gives day 1.
int GameSetup::DayCurrent(int64_t nowSeconds, int64_t firstStartSeconds) {
  const double days =
      static_cast<double>(std::max<int64_t>(0, nowSeconds - firstStartSeconds)) / ConfigConstants::TimeDaySeconds;
  // Spelled out rather than left to the floating-point rounding mode.
  double whole = std::floor(days);
  const double fraction = days - whole;
  // An exact half goes to the even neighbour: 0.5 stays 0 and gives day 1, 1.5 becomes 2 and gives
  // day 3, and 2.5 stays 2 and gives day 3 as well.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole) + 1;
}
