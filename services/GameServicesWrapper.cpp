/*
 * Keeps the player's record in step with one cloud slot. Start hooks the save layer so that its
 * cloud copies become WriteSavedGame calls, then reads the slot; until a read has succeeded or
 * found no slot, writes are parked in held_. A successful read goes through Apply, which may
 * replace the local record and then discards the parked write, and OpenGate sends whatever is
 * still parked. RestoreFromCloud takes the same path on request. session_ ties read answers and
 * retries to the Start that asked for them.
 */
#include "services/GameServicesWrapper.h"

#include <fstream>
#include <utility>

#include "core/Log.h"
#include "data/DataSaveConstants.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/DataUtility.h"
#include "services/GameIAP.h"
#include "data/SaveBinary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "liveops/BattleEventManager.h"
#include "liveops/EventQuestsManager.h"
#include "liveops/QuestManager.h"
#include "tutorial/Tutorial.h"

GameServicesWrapper& GameServicesWrapper::Instance() {
  static GameServicesWrapper instance;
  return instance;
}

std::string GameServicesWrapper::GetSaveGameName(GameProviderType provider) {
  return std::string(provider == GameProviderType::ANDROID_PREMIUM ? DataSaveConstants::MySavedGamePremium
                                                                  : DataSaveConstants::MySavedGame);
}

void GameServicesWrapper::Start(std::shared_ptr<platform::SavedGameService> service, GameProviderType provider) {
  Stop();
  service_ = std::move(service);
  provider_ = provider;
  // Comes before the service check, so purchasing is set up even when there is no saved-game
  // service.
  GameIAP::Instance().InitializePurchasing();
  if (!service_) return;
  DataUtility::SetCloudCopyWriter([](const PlayerRoammingData& record) {
    std::vector<uint8_t> bytes = ObjectToByteArray(record);
    // A record that serialises to nothing is not sent, so it cannot replace the slot's content
    // with an empty payload.
    if (!bytes.empty()) Instance().WriteSavedGame(std::move(bytes));
  });
  // Must follow the hook above: a save made while this read is on its way then reaches
  // WriteSavedGame and is held.
  AutomaticRead();
}

void GameServicesWrapper::Stop() {
  // Unhooks only when a service was set, so the Stop inside a first Start leaves the save layer's
  // writer alone.
  if (service_) DataUtility::SetCloudCopyWriter(nullptr);
  service_.reset();
  gateOpen_ = false;
  hasHeld_ = false;
  held_.clear();
  heldCallbacks_.clear();
  // Makes pending read answers stale. The first Start moves the count from 0 to 1 and its read
  // captures 1; after another Stop the count is 2, the comparison fails and the late answer is
  // ignored.
  ++session_;
}

void GameServicesWrapper::WriteSavedGame(std::vector<uint8_t> data, std::function<void(bool)> callback) {
  if (!service_ || !service_->IsInitialised()) return;
  if (!gateOpen_) {
    // The payload is replaced but the callbacks pile up: if A and then B are written before the
    // gate opens, B is sent and both callers hear B's result.
    held_ = std::move(data);
    hasHeld_ = true;
    if (callback) heldCallbacks_.push_back(std::move(callback));
    return;
  }
  service_->Write(GetSaveGameName(), std::move(data), std::move(callback));
}

void GameServicesWrapper::AutomaticRead() {
  if (!service_ || !service_->IsInitialised()) return;
  const int session = session_;
  service_->Read(GetSaveGameName(), [this, session](platform::SavedGameReadStatus status, std::vector<uint8_t> data) {
    if (session == session_) OnAutomaticRead(status, std::move(data));
  });
}

void GameServicesWrapper::OnAutomaticRead(platform::SavedGameReadStatus status, std::vector<uint8_t> data) {
  using platform::SavedGameReadStatus;
  if (status == SavedGameReadStatus::Error) {
    // The cloud may hold progress we could not see: keep writes back and ask again later.
    engine::Debug::LogWarning("[SavedGames] Reading the saved game failed; trying again");
    if (engine::Engine::HasCurrent()) {
      const int session = session_;
      engine::Engine::Current().PostAfterFrames(kReadRetryFrames, [this, session] {
        // The gate is checked again because a RestoreFromCloud may have opened it during the wait,
        // which makes another automatic read needless.
        if (session == session_ && !gateOpen_) AutomaticRead();
      });
    }
    return;
  }
  if (status == SavedGameReadStatus::Ok && data.empty()) {
    engine::Debug::Log("Reading saved game data failed with error: ");
  } else if (status == SavedGameReadStatus::Ok) {
    Apply(data, true, nullptr);
  }
  // Has to come after Apply. Opening first would send the held local record over the cloud copy
  // that is about to be restored. A missing slot takes neither branch above and arrives here
  // directly.
  OpenGate();
}

void GameServicesWrapper::RestoreFromCloud(std::function<void(bool)> callback) {
  if (!service_ || !service_->IsInitialised()) {
    if (callback) callback(false);
    return;
  }
  const int session = session_;
  service_->Read(GetSaveGameName(), [this, session, callback = std::move(callback)](
                                        platform::SavedGameReadStatus status, std::vector<uint8_t> data) {
    if (session != session_) return;
    bool ok = status != platform::SavedGameReadStatus::Error;
    if (ok && data.empty()) {
      engine::Debug::Log("The saved game has no data!");
    } else if (ok) {
      bool refused = false;
      Apply(data, false, &refused);
      ok = !refused;
    }
    // An empty slot opens the gate too, since nothing there can be lost; a failed read leaves it
    // as it was.
    if (status != platform::SavedGameReadStatus::Error) OpenGate();
    if (callback) callback(ok);
  });
}

// Decodes, validates, compares play time for the automatic read, writes the backup and only then
// swaps the record, so each early return leaves the local record as it was. A copy that is merely
// not newer returns false without setting refused, which separates it from a bad copy or a failed
// backup.
bool GameServicesWrapper::Apply(const std::vector<uint8_t>& data, bool automatic, bool* refused) {
  auto fail = [refused] {
    if (refused) *refused = true;
    return false;
  };
  std::unique_ptr<PlayerRoammingData> copy = ByteArrayToObject<PlayerRoammingData>(data);
  if (!copy) return fail();
  std::string why;
  if (!ValidateRestoredRecord(*copy, &why)) {
    engine::Debug::LogError("[SavedGames] The saved game was refused: " + why);
    return fail();
  }
  PlayerRoammingData& local = DataUtility::RoammingData();
  if (automatic && !IsCloudCopyNewer(copy->totalTimePlayed, local.totalTimePlayed)) {
    engine::Debug::Log("The saved game has no data!");
    return false;
  }
  // The local progress is written aside first, so a wrong copy never costs it.
  const std::filesystem::path backup = engine::Paths::DataDir() / kRestoreBackupName;
  // It holds the account token: atomic and private like the save itself.
  if (!engine::Paths::WriteFileAtomic(backup, DataUtility::ToJson(local), 0600)) {
    engine::Debug::LogError("[SavedGames] Cannot keep the local save at " + backup.string() + "; not restoring");
    return fail();
  }
  // A held payload is the record being replaced; the restored one is saved and sent in its place.
  hasHeld_ = false;
  held_.clear();
  heldCallbacks_.clear();
  DataUtility::SyncRoammingData(std::move(copy));
  if (afterRestore_) {
    afterRestore_(automatic);
  } else {
    DefaultAfterRestore(automatic);
  }
  return true;
}

void GameServicesWrapper::OpenGate() {
  if (gateOpen_) return;
  // Set before WriteSavedGame is called below; otherwise that call would find the gate shut and
  // hold the payload again.
  gateOpen_ = true;
  if (!hasHeld_) return;
  hasHeld_ = false;
  std::vector<std::function<void(bool)>> callbacks;
  callbacks.swap(heldCallbacks_);
  std::function<void(bool)> answer;
  if (!callbacks.empty()) {
    // WriteSavedGame takes one callback, so the waiting ones are joined into a single answer that
    // calls them in the order they were added.
    answer = [callbacks = std::move(callbacks)](bool ok) {
      for (const auto& cb : callbacks) cb(ok);
    };
  }
  std::vector<uint8_t> data;
  data.swap(held_);
  WriteSavedGame(std::move(data), std::move(answer));
}

void GameServicesWrapper::DefaultAfterRestore(bool automatic, const std::string& scene) {
  // The live features take the restored record's progress; the automatic read also starts the guide again.
  if (QuestManager* quests = QuestManager::Current()) quests->Init();
  if (EventQuestsManager* eventQuests = EventQuestsManager::Current()) eventQuests->Init(false);
  if (BattleEventManager* battlePass = BattleEventManager::Current()) battlePass->Init(false);
  if (automatic) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->Restart();
  }
  engine::SceneManager::LoadScene(scene);
}

int GameServicesWrapper::BestScoreHellMode() { return DataUtility::RoammingData().MapUserRomaingData().BestScoreHellMode(); }

void GameServicesWrapper::SetBestScoreHellMode(int value) {
  DataUtility::RoammingData().MapUserRomaingData().SetBestScoreHellMode(value);
  ReportScore(kLeaderboardHellMode, value);
}

// The god mode score lives in the map record's Olumpus field; the getter and setter must keep
// using the same one.
int GameServicesWrapper::BestScoreGodMode() { return DataUtility::RoammingData().MapUserRomaingData().BestScoreOlumpusMode(); }

void GameServicesWrapper::SetBestScoreGodMode(int value) {
  DataUtility::RoammingData().MapUserRomaingData().SetBestScoreOlumpusMode(value);
  ReportScore(kLeaderboardGodMode, value);
}

void GameServicesWrapper::ReportScore(std::string_view leaderboard, int64_t score) {
  std::string line = "[GameServices] Score ";
  line.append(std::to_string(score)).append(" reported to '").append(leaderboard).append("'");
  Log::Info(line);
}
