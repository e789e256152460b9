#pragma once
// The game's side of the platform saved-game service: the edition's slot, the cloud copy written with
// every save, and restoring a copy over the local record.
//
// No write reaches the service before the first read of the run has completed: a missing slot opens the
// way, a failed read keeps it shut and is retried, and a write made meanwhile is held (the latest only)
// and sent once it opens. So a fresh install never replaces the player's cloud progress with a new
// player, and a new player's copy still reaches the cloud.
//
// A copy replaces the local record only when it reads as a record and passes ValidateRestoredRecord; the
// local record is first written aside as "PlayerRoammingData.before-restore.json" in the data folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameProviderType.h"
#include "platform/gameservices/IGameServices.h"
#include "platform/savedgames/SavedGameService.h"

class IQuest;

class GameServicesWrapper {
 public:
  static constexpr const char* kRestoreBackupName = "PlayerRoammingData.before-restore.json";
  static constexpr int kReadRetryFrames = 120;

  static GameServicesWrapper& Instance();

  static constexpr const char* kLeaderboardHellMode = "Zuviziz Uvoviz Erivuruv";
  static constexpr const char* kLeaderboardGodMode = "Ruzazivod id Uroziru";
  // The best hell night count and the best Olympus coin count of the map record; setting one stores it
  // and reports it to its leaderboard.
  static int BestScoreHellMode();
  static void SetBestScoreHellMode(int value);
  static int BestScoreGodMode();
  static void SetBestScoreGodMode(int value);
  // Sent to the leaderboard when signed in; logged either way.
  static void ReportScore(std::string_view leaderboard, int64_t score);

  // The platform's game services (sign-in, leaderboards, achievements); none or not signed in: scores
  // and achievements stay local.
  void SetGameServices(std::shared_ptr<platform::IGameServices> services);
  bool IsGameServicesInitialised() const { return games_ && games_->IsInitialised(); }
  // Signs in. On success the platform's name becomes the player's (when it differs), its user id the
  // analytics user id, the save's auth token and the server client's, the login is reported and the
  // leaderboard bests above the local ones are taken. On failure the analytics user id is emptied.
  void SignIn();
  // The leaderboard screen when signed in, else a sign-in (the home screen's button).
  void ShowLeaderboards();
  // A complete quest with an identifier unlocks that achievement (reported to analytics): true.
  bool UnlockAchievementIfNeeded(const IQuest& quest);

  // "My_Saved_Game", or "MySaveGamePremium" for the premium edition.
  static std::string GetSaveGameName(GameProviderType provider);
  std::string GetSaveGameName() const { return GetSaveGameName(provider_); }

  // Takes the service, sends the save layer's cloud copies here and makes the automatic read of the
  // edition's slot. A second Start replaces the first.
  void Start(std::shared_ptr<platform::SavedGameService> service, GameProviderType provider);
  // Unhooks the save layer and forgets everything, answers still on their way included.
  void Stop();

  bool IsStarted() const { return static_cast<bool>(service_); }
  bool IsWriteGateOpen() const { return gateOpen_; }

  // Writes the slot; held until the first read completes; false at once without an initialised
  // service. Writes reach the service one after the other: while one is in flight the latest request
  // waits, replacing any earlier waiting one, whose callers hear the answer of the write that replaced it.
  void WriteSavedGame(std::vector<uint8_t> data, std::function<void(bool)> callback = {});
  // Writes the current record to the edition's slot.
  void Backup(std::function<void(bool)> callback);

  // A restore the player asked for, from "My_Saved_Game" in every edition: any valid copy is applied,
  // whatever its play time. The callback gets false when the slot could not be read or its copy was
  // refused, true otherwise (an empty slot changes nothing).
  void Restore(std::function<void(bool)> callback);

  // Whether the automatic read applies a copy: only one played for longer than the local record.
  static bool IsCloudCopyNewer(float cloudTimePlayed, float localTimePlayed) {
    return cloudTimePlayed > localTimePlayed;
  }

  // What follows an applied copy; `automatic` for the read at start. The default initialises the quest
  // engine, event quests and battle pass again, restarts the tutorial after an automatic restore and
  // loads "Menu" (a `--battle` run loads its battle scene again instead, so the battle still starts).
  // Tests replace it; an empty function restores the default.
  using AfterRestore = std::function<void(bool automatic)>;
  void SetAfterRestore(AfterRestore fn) { afterRestore_ = std::move(fn); }
  static void DefaultAfterRestore(bool automatic, const std::string& scene = "Menu");

 private:
  void AutomaticRead();
  void OnAutomaticRead(platform::SavedGameReadStatus status, std::vector<uint8_t> data);
  // True when the copy replaced the local record.
  bool Apply(const std::vector<uint8_t>& data, bool automatic, bool* refused);
  void OpenGate();
  void StartWrite(std::vector<uint8_t> data, std::vector<std::function<void(bool)>> callbacks);

  void OnSignedIn(bool ok);

  std::shared_ptr<platform::SavedGameService> service_;
  std::shared_ptr<platform::IGameServices> games_;
  int gamesSession_ = 0;
  GameProviderType provider_ = GameProviderType::ANDROID;
  bool gateOpen_ = false;
  bool hasHeld_ = false;
  std::vector<uint8_t> held_;
  std::vector<std::function<void(bool)>> heldCallbacks_;
  bool writing_ = false, hasNext_ = false;
  std::vector<uint8_t> next_;
  std::vector<std::function<void(bool)>> nextCallbacks_;
  AfterRestore afterRestore_;
  int session_ = 0;  // answers of an earlier Start are dropped
};
