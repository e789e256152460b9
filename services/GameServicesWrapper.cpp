#include "services/GameServicesWrapper.h"

#include <fstream>
#include <utility>

#include <cstdint>
#include <optional>

#include "core/GameSetup.h"
#include "core/Log.h"
#include "liveops/IQuest.h"
#include "services/analytics/GameAnalytics.h"
#include "services/server/GameClient.h"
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
  GameIAP::Instance().InitializePurchasing();
  if (!service_) return;
  DataUtility::SetCloudCopyWriter([](const PlayerRoammingData& record) {
    std::vector<uint8_t> bytes = ObjectToByteArray(record);
    if (!bytes.empty()) Instance().WriteSavedGame(std::move(bytes));
  });
  AutomaticRead();
}

void GameServicesWrapper::Stop() {
  if (service_) DataUtility::SetCloudCopyWriter(nullptr);
  service_.reset();
  gateOpen_ = false;
  hasHeld_ = false;
  held_.clear();
  heldCallbacks_.clear();
  writing_ = hasNext_ = false;
  next_.clear();
  nextCallbacks_.clear();
  ++session_;
}

void GameServicesWrapper::WriteSavedGame(std::vector<uint8_t> data, std::function<void(bool)> callback) {
  if (!service_ || !service_->IsInitialised()) {
    if (callback) callback(false);
    return;
  }
  if (!gateOpen_) {
    held_ = std::move(data);
    hasHeld_ = true;
    if (callback) heldCallbacks_.push_back(std::move(callback));
    return;
  }
  std::vector<std::function<void(bool)>> callbacks;
  if (callback) callbacks.push_back(std::move(callback));
  if (writing_) {
    // One write at a time, the last request winning: a queued one is replaced and its callers hear the
    // answer of the write that replaced it.
    next_ = std::move(data);
    hasNext_ = true;
    for (auto& cb : callbacks) nextCallbacks_.push_back(std::move(cb));
    return;
  }
  StartWrite(std::move(data), std::move(callbacks));
}

void GameServicesWrapper::StartWrite(std::vector<uint8_t> data, std::vector<std::function<void(bool)>> callbacks) {
  writing_ = true;
  const int session = session_;
  service_->Write(GetSaveGameName(), std::move(data), [this, session, callbacks = std::move(callbacks)](bool ok) {
    if (session != session_) return;
    writing_ = false;
    if (ok) {
      engine::Debug::Log("Saved game data has been written successfully!");
    } else {
      engine::Debug::LogError("Writing saved game data failed with error: the service refused the write");
    }
    for (const auto& cb : callbacks) cb(ok);
    if (hasNext_ && service_) {
      hasNext_ = false;
      std::vector<uint8_t> next;
      next.swap(next_);
      std::vector<std::function<void(bool)>> nextCallbacks;
      nextCallbacks.swap(nextCallbacks_);
      StartWrite(std::move(next), std::move(nextCallbacks));
    }
  });
}

void GameServicesWrapper::Backup(std::function<void(bool)> callback) {
  std::vector<uint8_t> bytes = ObjectToByteArray(DataUtility::RoammingData());
  if (bytes.empty()) {
    if (callback) callback(false);
    return;
  }
  WriteSavedGame(std::move(bytes), std::move(callback));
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
  OpenGate();
}

void GameServicesWrapper::Restore(std::function<void(bool)> callback) {
  if (!service_ || !service_->IsInitialised()) {
    if (callback) callback(false);
    return;
  }
  const int session = session_;
  // Every edition restores the standard slot, the premium edition's own backups included.
  service_->Read(std::string(DataSaveConstants::MySavedGame), [this, session, callback = std::move(callback)](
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
    if (status != platform::SavedGameReadStatus::Error) OpenGate();
    if (callback) callback(ok);
  });
}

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
  gateOpen_ = true;
  if (!hasHeld_) return;
  hasHeld_ = false;
  std::vector<std::function<void(bool)>> callbacks;
  callbacks.swap(heldCallbacks_);
  std::function<void(bool)> answer;
  if (!callbacks.empty()) {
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

int GameServicesWrapper::BestScoreGodMode() { return DataUtility::RoammingData().MapUserRomaingData().BestScoreOlumpusMode(); }

void GameServicesWrapper::SetBestScoreGodMode(int value) {
  DataUtility::RoammingData().MapUserRomaingData().SetBestScoreOlumpusMode(value);
  ReportScore(kLeaderboardGodMode, value);
}

void GameServicesWrapper::ReportScore(std::string_view leaderboard, int64_t score) {
  std::string line = "[GameServices] Score ";
  line.append(std::to_string(score)).append(" reported to '").append(leaderboard).append("'");
  Log::Info(line);
  GameServicesWrapper& self = Instance();
  if (self.IsGameServicesInitialised()) self.games_->ReportScore(std::string(leaderboard), score, {});
}

void GameServicesWrapper::SetGameServices(std::shared_ptr<platform::IGameServices> services) {
  games_ = std::move(services);
  ++gamesSession_;
}

void GameServicesWrapper::SignIn() {
  if (!games_) return;
  const int session = gamesSession_;
  games_->Start([this, session](bool ok) {
    if (session == gamesSession_) OnSignedIn(ok);
  });
}

void GameServicesWrapper::OnSignedIn(bool ok) {
  GameAnalytics& analytics = GameAnalytics::Instance();
  if (!ok) {
    engine::Debug::Log("User login failed.");
    analytics.SetUserId("");
    return;
  }
  PlayerRoammingData& save = DataUtility::RoammingData();
  if (std::optional<platform::GameServicesUser> user = games_->LocalUser()) {
    engine::Debug::Log("User logged in successfully. " + user->name);
    if (!user->name.empty() && user->name != save.DefaultLoginName()) save.SetDefaultLoginName(user->name);
    if (!user->id.empty()) {
      analytics.SetUserId(user->id);
      save.SetAuthToken(user->id);
      if (GameSetup* setup = GameSetup::Instance())
        GameClient::Instance().SetHeaderSync(user->id, setup->GameProviderType(), setup->ClientKey());
    }
  }
  // The saved game itself was opened and read when the wrapper started (the local slots need no sign-in).
  analytics.EventLogin();
  const int session = gamesSession_;
  games_->LoadScore(kLeaderboardHellMode, [this, session](std::optional<int64_t> score) {
    if (session == gamesSession_ && score && *score > BestScoreHellMode() && *score <= INT32_MAX)
      SetBestScoreHellMode(static_cast<int>(*score));
  });
  games_->LoadScore(kLeaderboardGodMode, [this, session](std::optional<int64_t> score) {
    if (session == gamesSession_ && score && *score > BestScoreGodMode() && *score <= INT32_MAX)
      SetBestScoreGodMode(static_cast<int>(*score));
  });
}

void GameServicesWrapper::ShowLeaderboards() {
  if (IsGameServicesInitialised()) {
    games_->ShowLeaderboards();
  } else {
    SignIn();
  }
}

bool GameServicesWrapper::UnlockAchievementIfNeeded(const IQuest& quest) {
  if (!quest.IsComplete() || quest.Identifier().empty()) return false;
  if (games_) games_->UnlockAchievement(quest.Identifier(), {});
  GameAnalytics::Instance().UnlockAchievement(quest.Identifier());
  return true;
}
