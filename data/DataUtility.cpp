/*
 * Keeps the player's progress in one in-memory record and moves it between memory, the save file
 * and its backup. The first RoammingData() call loads or creates the record and requests a save;
 * later changes reach the disk when SaveRoammingData runs. Two flags link loading with saving:
 * fileKnownGood_ decides whether the present file may replace the backup, and writesBlocked_ stops
 * writing over a file that neither read nor moved. Save calls need a loaded record and only log
 * without one. Replacing or dropping the record invalidates references taken from it earlier.
 */
#include "data/DataUtility.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>

#include "abilities/kinds/Talent.h"
#include "core/GameAudioManager.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/PanelController.h"
#include "data/AutoSaveData.h"
#include "data/ConvertData.h"
#include "data/DataSaveConstants.h"
#include "data/SettingsVolumeStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "screens/common/UIEffectContextRenderer.h"

namespace fs = std::filesystem;

namespace {
// One zero level per talent of the unit's template; an empty list (logged) without a template.
std::vector<int> TemplateTalentLevels(const std::string& unitName) {
  const std::string path = PathObjectConstants::GetUnit(unitName);
  const engine::GameObject* prefab = engine::Engine::HasCurrent() ? engine::LoadPrefab(path) : nullptr;
  if (!prefab) {
    Log::Error("[Data] Unit template missing: " + path);
    return {};
  }
  return std::vector<int>(prefab->GetComponentsInChildren<Talent>(true).size(), 0);
}

// Always shown, whatever the log switch: the player's data is at stake.
void Alert(const std::string& text) { engine::Debug::LogError(text); }
}  // namespace

const std::vector<std::string>& DataUtility::DEFAULT_PLAYER_UNITS() {
  // The horse must stay first: CreatePlayerData builds the units in this order, and the TourV2
  // functions take unit 0 as the horse.
  static const std::vector<std::string> kUnits = {"TavrinHorse", "Hunter", "SwordMan", "Bowman",
                                                  "Hoplite",     "Priest", "Cyclops"};
  return kUnits;
}

const std::vector<std::string>& DataUtility::DEFAULT_UNLOCKED_UNITS() {
  static const std::vector<std::string> kUnits = {"TavrinHorse", "Hunter", "SwordMan"};
  return kUnits;
}

fs::path DataUtility::RoammingDataPath() { return engine::Paths::DataDir() / kSaveFileName; }

fs::path DataUtility::BackupPath() {
  fs::path path = RoammingDataPath();
  path += kBackupSuffix;
  return path;
}

PlayerRoammingData& DataUtility::RoammingData() {
  if (!record_) {
    // The record is in place before the save request, which only logs when record_ is empty. The
    // money is remembered before the refresh, so the loaded balance is not played as a gain at the
    // first save, while a change made by the refresh would be.
    record_ = LoadOrCreate();
    lastMoneyAvailable = record_->Money();
    record_->RefreshData();
    InstallVolumeStore();
    RequestSaveRoamingData(true);
  }
  return *record_;
}

void DataUtility::EnsureLoaded() {
  if (engine::Engine::HasCurrent() && !AutoSaveData::Instance()) {
    engine::GameObject* go = engine::GameObject::Create("AutoSaveData");
    go->AddComponent<AutoSaveData>();
    Log::Info("[Data] Added an auto-save object to the active scene");
  }
  RoammingData();
}

// Tries the save file, then the backup, then a new player. A missing file starts a new player at
// once; the backup is read only after a file that exists but does not read. fileKnownGood_ becomes
// true here only when the main file itself reads.
std::unique_ptr<PlayerRoammingData> DataUtility::LoadOrCreate() {
  const fs::path path = RoammingDataPath();
  std::error_code ec;
  fileKnownGood_ = false;
  // A kill during a write leaves its temp file behind; the real file is whole either way.
  engine::Paths::RemoveStaleTempFiles(path.parent_path());
  engine::Paths::RemoveStaleTempFiles(path.parent_path() / "cloud");
  if (!fs::exists(path, ec)) return CreatePlayerData();

  std::string error;
  if (std::unique_ptr<PlayerRoammingData> record = ReadRecordFile(path, &error)) {
    Log::Info("Loaded RoammingData path " + path.string());
    fileKnownGood_ = true;
    return record;
  }

  // Never overwrite an unreadable save: keep it aside, then try the backup.
  std::string notice;
  if (std::optional<fs::path> kept = MoveAside(path)) {
    Alert("[Data] The save file does not read (" + error + "); kept as " + kept->filename().string());
    notice = "The saved game could not be read and was kept as " + kept->filename().string() + ".";
  } else {
    // With this set, SaveRoammingData returns before its write, so the unreadable file stays as it
    // is while play goes on from the backup or a new player.
    writesBlocked_ = true;
    Alert("[Data] The save file does not read (" + error + ") and cannot be moved aside; it will not be written");
    notice = "The saved game could not be read; it is left untouched and this session will not be saved.";
  }

  const fs::path backup = BackupPath();
  if (fs::exists(backup, ec)) {
    std::string backupError;
    if (std::unique_ptr<PlayerRoammingData> record = ReadRecordFile(backup, &backupError)) {
      Alert("[Data] Loaded the backup " + backup.string());
      // fileKnownGood_ stays false, so the next save makes no backup and the copy just loaded
      // survives until a new main file has been written.
      recoveryNotice_ = notice + " The last good copy was loaded.";
      return record;
    }
    std::optional<fs::path> keptBackup = MoveAside(backup);
    Alert("[Data] The backup does not read either (" + backupError + ")" +
          (keptBackup ? "; kept as " + keptBackup->filename().string() : std::string()));
  }
  Alert("[Data] A new player starts");
  recoveryNotice_ = notice + " A new game starts.";
  return CreatePlayerData();
}

std::unique_ptr<PlayerRoammingData> DataUtility::ReadRecordFile(const fs::path& file, std::string* error) {
  std::optional<std::string> text = engine::Paths::ReadFile(file);
  if (!text) {
    if (error) *error = "cannot read " + file.filename().string();
    return nullptr;
  }
  // A save is a few kilobytes; parsing a forged giant would cost gigabytes before any list bound applies.
  if (text->size() > kMaxSaveFileBytes) {
    if (error) *error = std::to_string(text->size()) + " bytes, more than a save ever holds";
    return nullptr;
  }
  return FromJson(*text, error);
}

// With stamp 1000 the suffixes tried are ".corrupt-1000", then ".corrupt-1000-1" and on to "-99".
// A nullopt means the file was not moved, because the rename failed or all hundred names were
// taken.
std::optional<fs::path> DataUtility::MoveAside(const fs::path& file) {
  const int64_t stamp = static_cast<int64_t>(engine::WallClock::UnixSeconds());
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(stamp) + (attempt ? "-" + std::to_string(attempt) : std::string());
    // On POSIX a rename replaces an existing target, which here would lose a file kept earlier in
    // the same second.
    if (fs::exists(target, ec)) continue;
    fs::rename(file, target, ec);
    if (!ec) return target;
    Alert("[Data] Cannot move " + file.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  return std::nullopt;
}

// Must run before the new file is written, while the path still holds the previous save. The hard
// link shares that file's data, which works because the atomic write renames a new file into
// place; writing into the old one would change the backup with it. A file not known to be good is
// skipped, so it cannot replace a good backup.
void DataUtility::KeepBackup(const fs::path& file) {
  std::error_code ec;
  if (!fileKnownGood_ || !fs::exists(file, ec)) return;
  const fs::path backup = BackupPath();
  // Named like the atomic writer's temp files, so one left by a kill is removed at the next start.
  const fs::path temp = backup.parent_path() / ("." + backup.filename().string() + ".tmp-backup");
  // create_hard_link fails on a taken name. An earlier call can leave one too: after a failed
  // write the backup already links to the present file, and a POSIX rename between two links of
  // the same file does nothing.
  fs::remove(temp, ec);
  // A hard link costs nothing; a copy serves where links are refused. The rename replaces the backup
  // in one step, so a backup always exists once one was made.
  fs::create_hard_link(file, temp, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(file, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
  }
  if (!ec) fs::rename(temp, backup, ec);
  if (ec) {
    Log::Warning("[Data] Backup not updated: " + ec.message());
    fs::remove(temp, ec);
  }
}

void DataUtility::RequestSaveRoamingData(bool canSaveCloud) {
  if (!record_) {
    Log::Error("[Data] Save data null");
    return;
  }
  record_->RequestSaveRoamingData(canSaveCloud);
}

// Play time and the money change are settled before the write, so the file contains the new play
// time, and a retry after a failure adds only the time since this attempt.
bool DataUtility::SaveRoammingData(bool canSaveCloud) {
  if (!record_) {
    Log::Error("[Data] Save data null");
    return false;
  }
  // Scaled time since start-up: paused time is not counted.
  const double now = engine::Engine::HasCurrent() ? engine::Time::time() : lastTimeSavedLocal;
  // A last save at 120 and a clock of 150 add 30 seconds. Without an engine both values are equal
  // and nothing is added.
  record_->totalTimePlayed += static_cast<float>(now - lastTimeSavedLocal);
  lastTimeSavedLocal = now;

  // Changes between two saves are merged: 50 gained and 20 spent sound once as +30, and equal
  // amounts not at all.
  const int delta = record_->Money() - lastMoneyAvailable;
  if (delta != 0) PlayMoneyChange(delta);
  lastMoneyAvailable = record_->Money();

  if (writesBlocked_) {
    Alert("[Data] Not saved: the unreadable save file could not be moved aside");
    return false;
  }
  const fs::path path = RoammingDataPath();
  const std::string text = ToJson(*record_);
  KeepBackup(path);
  if (!engine::Paths::WriteFileAtomic(path, text, 0600)) {
    Alert("[Data] Save failed; the previous file is kept and the save stays pending");
    TellSaveFailed();
    return false;
  }
  fileKnownGood_ = true;
  // The saved text itself is never logged: it carries the account token.
  Log::Info("<b>Local PlayerRoammingData is Saved!</b>");
  // Reached only after a successful local write; a failed or blocked save returns earlier and
  // hands nothing to the cloud writer.
  if (canSaveCloud && cloudCopyWriter_) cloudCopyWriter_(*record_);
  return true;
}

void DataUtility::TellSaveFailed() {
  if (saveFailureTold_) return;
  // Until a screen can show it, each failed retry tries again; then never again this run.
  PanelController* panels = PanelController::Instance();
  if (!panels) return;
  panels->OpenNotice(kSaveFailedNotice);
  saveFailureTold_ = true;
}

void DataUtility::PlayMoneyChange(int delta) {
  Log::Info("<color=#ff00ff>Money is changed</color> " + std::to_string(delta));
  GameAudioManager* audio = GameAudioManager::Current();
  if (delta < 1) {
    if (audio) audio->PlaySoundFx("Coin and Purse 05");
    return;
  }
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitCoinEarn(delta);
  if (audio) audio->PlaySoundFx("Coins 02");
}

void DataUtility::InstallVolumeStore() { GameAudioManager::SetVolumeStore(std::make_shared<SettingsVolumeStore>()); }

// Takes ownership of the copy. A null one leaves no record and requests no save, so the next
// RoammingData() call loads from disk again.
void DataUtility::SyncRoammingData(std::unique_ptr<PlayerRoammingData> data) {
  record_ = std::move(data);
  if (record_) {
    record_->RefreshData();
    RequestSaveRoamingData(true);
  }
  Log::Info("Synced player roamming data.");
}

void DataUtility::ClearData() {
  const fs::path path = RoammingDataPath();
  std::error_code ec;
  if (fs::exists(path, ec)) {
    fs::remove(path, ec);
    // If the backup stayed, a later save file that does not read could bring the cleared player
    // back.
    fs::remove(BackupPath(), ec);
    fileKnownGood_ = false;
    record_ = CreatePlayerData();
    record_->RefreshData();
    RequestSaveRoamingData(true);
    Log::Info("<b>PlayerRoammingData is Clean!</b>");
  }
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  EventServerRoamingData::Unload();
}

std::string DataUtility::ToCountryCode(SystemLanguage language) {
  static const std::map<SystemLanguage, std::string_view> kCodes = {
      {SystemLanguage::Afrikaans, "ZA"},     {SystemLanguage::Arabic, "SA"},     {SystemLanguage::Basque, "US"},
      {SystemLanguage::Belarusian, "BY"},    {SystemLanguage::Bulgarian, "BJ"},  {SystemLanguage::Catalan, "ES"},
      {SystemLanguage::Chinese, "CN"},       {SystemLanguage::Czech, "HK"},      {SystemLanguage::Danish, "DK"},
      {SystemLanguage::Dutch, "BE"},         {SystemLanguage::English, "US"},    {SystemLanguage::Estonian, "EE"},
      {SystemLanguage::Faroese, "FU"},       {SystemLanguage::Finnish, "FI"},    {SystemLanguage::French, "FR"},
      {SystemLanguage::German, "DE"},        {SystemLanguage::Greek, "JR"},      {SystemLanguage::Hebrew, "IL"},
      {SystemLanguage::Hungarian, "HU"},     {SystemLanguage::Icelandic, "IS"},  {SystemLanguage::Indonesian, "ID"},
      {SystemLanguage::Italian, "IT"},       {SystemLanguage::Japanese, "JP"},   {SystemLanguage::Korean, "KR"},
      {SystemLanguage::Latvian, "LV"},       {SystemLanguage::Lithuanian, "LT"}, {SystemLanguage::Norwegian, "NO"},
      {SystemLanguage::Polish, "PL"},        {SystemLanguage::Portuguese, "PT"}, {SystemLanguage::Romanian, "RO"},
      {SystemLanguage::Russian, "RU"},       {SystemLanguage::SerboCroatian, "SP"}, {SystemLanguage::Slovak, "SK"},
      {SystemLanguage::Slovenian, "SI"},     {SystemLanguage::Spanish, "ES"},    {SystemLanguage::Swedish, "SE"},
      {SystemLanguage::Thai, "TH"},          {SystemLanguage::Turkish, "TR"},    {SystemLanguage::Ukrainian, "UA"},
      {SystemLanguage::Vietnamese, "VN"},    {SystemLanguage::ChineseSimplified, "CN"},
      {SystemLanguage::ChineseTraditional, "CN"}, {SystemLanguage::Unknown, "US"},
  };
  // A language outside the table gets the entry for Unknown. That entry must stay in the table, as
  // at() throws when the key is missing.
  auto it = kCodes.find(language);
  return std::string(it != kCodes.end() ? it->second : kCodes.at(SystemLanguage::Unknown));
}

// Only builds the record; RoammingData and ClearData install it, run its refresh and request the
// save.
std::unique_ptr<PlayerRoammingData> DataUtility::CreatePlayerData() {
  auto record = std::make_unique<PlayerRoammingData>();
  // The start goes to analytics as currency changes without a source.
  Source.clear();
  record->SetDefaultLoginName("Player");
  record->SetMoney(100);
  record->SetExp(0);
  record->talentPoint = 0;
  record->magicBookQtt = std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0};
  record->lastUnitsReleased.emplace();
  record->claimedAchievementRewards.emplace();
  record->unlockedAchievements.emplace();
  std::vector<UnitRoammingData> units;
  const auto& unlocked = DEFAULT_UNLOCKED_UNITS();
  for (const std::string& name : DEFAULT_PLAYER_UNITS()) {
    UnitRoammingData unit;
    unit.prefabName = name;
    unit.isUnlocked = std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
    unit.talentLevels = TemplateTalentLevels(name);
    units.push_back(std::move(unit));
  }
  record->units = std::move(units);
  return record;
}

bool DataUtility::TourV2CheckOwnedHorse(ArtifactType artifact) {
  if (!ConvertData::IsHorseArtifact(artifact)) {
    Log::Error("Error TourV2CheckOwnedHorse");
    return false;
  }
  PlayerRoammingData& record = RoammingData();
  if (!record.units || record.units->empty()) return false;
  // Unit 0 is the horse by the order of DEFAULT_PLAYER_UNITS. Its costumes hold the artifact id
  // itself, so 79 is searched as 79, without a conversion to a cloth set.
  const std::vector<int>& owned = (*record.units)[0].unlockedCostumes;
  return std::find(owned.begin(), owned.end(), static_cast<int>(artifact)) != owned.end();
}

void DataUtility::TourV2UnlockHorse(ArtifactType artifact, std::string_view source) {
  // The range check comes first because the id is later cast to TroopClothSets unchanged, and a
  // low id such as 3 would be taken for a cloth set.
  if (!ConvertData::IsHorseArtifact(artifact)) {
    Log::Error("Error TourV2UnlockHorse");
    return;
  }
  PlayerRoammingData& record = RoammingData();
  if (!record.units || record.units->empty()) {
    Log::Error("Error TourV2UnlockHorse");
    return;
  }
  // Owned as the artifact id itself; the posted UnlockArtifact then carries None.
  (*record.units)[0].GotCloth(static_cast<TroopClothSets>(static_cast<int>(artifact)), source, false);
  RequestSaveRoamingData(true);
}

std::optional<std::string> DataUtility::TakeRecoveryNotice() {
  std::optional<std::string> notice = std::move(recoveryNotice_);
  // Moving from an optional leaves it engaged with a moved-from string, so without the reset a
  // second call would still return a notice instead of nullopt.
  recoveryNotice_.reset();
  return notice;
}

// The next RoammingData() call then loads from disk as at start-up. The cloud writer is not
// cleared and stays installed.
void DataUtility::Unload() {
  record_.reset();
  lastMoneyAvailable = 0;
  lastTimeSavedLocal = 0.0;
  recoveryNotice_.reset();
  fileKnownGood_ = false;
  writesBlocked_ = false;
  saveFailureTold_ = false;
  Source.clear();
}
