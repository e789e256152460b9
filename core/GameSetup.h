#pragma once
// The root object of every scene: build switches, the edition and its per-edition addresses and keys,
// versions, the time scale and pause, the in-battle flags, the back key and application pause events,
// and the start-up sequence that runs again at every scene load. Its settings come from the settings
// file when it wakes; a file that fails validation stops the start-up (StartupFailed).
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BuildSetup.h"
#include "core/TimeManager.h"
#include "core/GameProviderType.h"
#include "core/GameSettings.h"
#include "core/PauseHolder.h"
#include "core/UnloadableSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "platform/store/IStore.h"

class GameSetup : public UnloadableSingleton<GameSetup> {
 public:
  static constexpr int kStartupSteps = 6;

  GameSetup() = default;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // --- properties ---
  // The game-server base address of the edition: production unless a test build, then the local or
  // the sandbox list. An edition missing from a list logs and gives "".
  const std::string& ServerUrl() const;
  const std::string& ServerGiftCodeUrl() const;
  const std::string& ClientKey() const;
  const std::string& MediationAppKey() const;
  int GameVersion() const;
  void SetGameVersion(int value);
  int TournamentVersion() const;
  void SetTournamentVersion(int value);
  int TestVersion() const;
  void SetTestVersion(int value);
  ::GameProviderType GameProviderType() const { return gameProviderType; }
  void SetGameProviderType(::GameProviderType value) { gameProviderType = value; }
  int64_t TimeSecondsInDay() const { return timeSecondsInDay; }
  void SetTimeSecondsInDay(int64_t value) { timeSecondsInDay = value; }
  int LimitCampaignMap() const { return limitCampaignMap; }
  int GameId() const { return gameId; }
  bool IsTest() const { return isTest; }
  bool ShowLog() const { return showLog; }
  // Test purchases and ad skipping only count in a test build.
  bool IsTestIAP() const { return isTestIAP && isTest; }
  void SetIsTestIAP(bool value) { isTestIAP = value; }
  bool IgnoreWatchAds() const { return isTest && ignoreWatchAds; }
  void SetIgnoreWatchAds(bool value) { ignoreWatchAds = value; }
  // A tournament battle is running: time-scale writes and pauses are ignored.
  bool IsTournamentBattle() const;
  bool IsInBattle() const { return isInBattle_; }
  void SetIsInBattle(bool value) { isInBattle_ = value; }
  bool CanShowPopupPurchased() const { return canShowPopupPurchased_; }
  void SetCanShowPopupPurchased(bool value) { canShowPopupPurchased_ = value; }
  // The server clock (device UTC until the time sync succeeds) and the device clock; each scene's root
  // object has its own, created on first access.
  TimeManager& TimeUTC();
  TimeManager& TimeLocal();

  // The engine's time scale. Writing goes through the pause holder: 0 holds the game paused, any other
  // value ends that hold and becomes the scale to restore, applied at once unless a pause is held.
  // Each write that reaches the engine posts TimeScaleChange with the new scale.
  float TimeScale() const;
  void SetTimeScale(float value);
  bool IsPause() const { return TimeScale() <= 0.0f; }
  // true takes one more anonymous hold, false lets the last one go; see HoldPause for screens.
  void SetIsPause(bool value);
  // A pause held by one owner (a screen); the game resumes when the last hold is released. 0 (no
  // hold) in a tournament battle. Releasing 0 or an unknown id does nothing.
  PauseHolder::Id HoldPause();
  void ReleasePause(PauseHolder::Id id);
  // The scale restored when the last pause ends.
  float TimeScaleCache() const { return pause_.RestoreScale(); }

  // --- operations ---
  void SetShowLog(bool value);
  void SetIsTest(bool value) { isTest = value; }
  void SetIsTestServerLocal(bool value) { isTestServerLocal = value; }
  bool IsPremium() const { return gameProviderType == ::GameProviderType::ANDROID_PREMIUM; }
  // We run as the phone build does.
  bool IsEditor() const { return false; }
  bool IsAndroid() const { return true; }
  bool IsIOS() const { return false; }
  bool IsTestAnalytics() const;
  // Some network interface other than loopback is up. The argument is not used.
  bool IsNetworkAvailable(bool showNotify) const;
  // The store page of application `id`; ids other than letters, digits, '.' and '_' are refused.
  void OpenStore(std::string_view id) const;
  void OpenDiscordURL() const;
  // Start-up step 0's device settings: the screen never sleeps, frame-rate cap 1000; the tournament's
  // player id and the device identifier go to the engine log whatever the log switch says.
  void VorlaCustomSetup();
  // Start-up step 3: analytics event logging (off for test analytics), then the app framework's
  // dependency check, whose answer enables analytics collection and starts the remote configuration
  // online (dependencies available) or offline.
  void InitAppServices();
  // Start-up step 4.
  void InitAttribution();

  // The store's notifications, listened to while the root object lives. A completed purchase grants the
  // product (by its name), is saved, acknowledged to the store, completes GameIAP's waiting purchase and
  // posts InApppPurchased with the product name. A failure tells the waiting caller, offers the support
  // contact and posts InAppPurchaseFail with the product name.
  void HandlePurchaseCompleted(const platform::StoreProduct& product, const platform::StoreTransaction& transaction);
  void PurchaseFailedHandler(const platform::StoreProduct& product, const std::string& message);

  // The "day_current" user property: whole days since the first start (never negative), rounded to the
  // nearest day with halves to even, plus one.
  static int DayCurrent(int64_t nowSeconds, int64_t firstStartSeconds);

  // Whether the settings failed at wake; the start-up sequence then never runs.
  bool StartupFailed() const { return !startupError_.empty(); }
  const std::string& StartupError() const { return startupError_; }
  // The last start-up step that ran (-1 before the first).
  int StartupStep() const { return startupStep_; }

  // Run when the message popup is closed with the back key; screens add and remove their own handler.
  engine::UiEvent<> OnClosePopup;

  // --- fields (from the settings file at wake) ---
  bool isTest = false;
  bool isTestServerLocal = false;
  bool showLog = false;
  bool isTestIAP = false;
  bool ignoreWatchAds = false;
  engine::Handle<BuildSetup> testVersion;  // set with the scene; versions fall back to the settings without it
  ::GameProviderType gameProviderType = ::GameProviderType::ANDROID;
  int64_t timeSecondsInDay = 86400;
  int limitCampaignMap = 0;
  std::vector<std::string> serverUrlProductions, serverUrlSandboxs, serverUrlLocals;
  std::vector<std::string> serverGiftCodeProduction, serverGiftCodeSandboxs, serverGiftCodeLocals;
  std::vector<std::string> clientKeys;
  int gameId = 0;
  std::string emailSupport;
  std::string discordUrl;
  std::string storeLinkScheme;
  std::string pcEditionTag;  // the version label's last part on the store's PC edition
  std::vector<std::string> mediationAppKeys;
  std::vector<std::string> attributionDevKeys, attributionAppIds;
  engine::Handle<engine::GameObject> reporterGo;  // the in-game log viewer, optional
  engine::Handle<engine::GameObject> fpsGo;       // the frame-rate counter, optional
  bool ForceTimePlayAITournament = false;
  int ForceTroopClothSets = 0;  // a TroopClothSets value
  bool ForceFullSkillTalent = false;
  int ForceMapTournament = -1;

 private:
  void ApplySettings(const GameSettings& settings);
  const std::string& EditionEntry(const std::vector<std::string>& list, const char* listName) const;
  void WriteEngineScale(std::optional<float> scale);
  engine::Routine StartupRoutine();
  void RunStartupStep(int step);
  void SendUserProperties();
  void OnAdsShowComplete(engine::Component* sender, const std::any& param);
  void SubscribePurchases();
  void UnsubscribePurchases();
  engine::Routine MailSupportLater();

  PauseHolder pause_;
  std::vector<PauseHolder::Id> anonymousHolds_;  // taken by SetIsPause(true)
  bool isInBattle_ = false;
  bool canShowPopupPurchased_ = false;
  // Versions when the scene gives no build descriptor.
  int versionCode_ = 0, tournamentVersionCode_ = 0, testVersionNumber_ = 0;
  std::string startupError_;
  int startupStep_ = -1;
  std::optional<TimeManager> timeUTC_, timeLocal_;
  // The server client's loading hooks and the dispatcher registration, undone when destroyed.
  int showLoadingHook_ = 0, hideLoadingHook_ = 0;
  bool listensToAds_ = false;
  int purchaseCompletedHook_ = 0, purchaseFailedHook_ = 0;
};
