#pragma once
// The one gateway to the player's save: the record (loaded from "PlayerRoammingData.json" in the data
// folder or created for a new player on first access), save requests and immediate saves, restoring a
// cloud copy, clearing all data, and the horse-costume operations of the tournament chest.
//
// The file is written atomically (temp file, fsync, rename) with mode 0600, since it holds the account
// token, and the previous good file is kept as "<file>.bak". A file that does not read as a record is
// never overwritten: it is moved aside with a time stamp, the backup is loaded when it reads (else a
// new player starts), and the player is told.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ArtifactType.h"
#include "data/BaseItem.h"
#include "data/PlayerRoammingData.h"
#include "data/Saturating.h"
#include "data/SystemLanguage.h"

class PopupPromoItem;

class DataUtility {
 public:
  static constexpr const char* kSaveFileName = "PlayerRoammingData.json";
  static constexpr const char* kBackupSuffix = ".bak";
  // Told once per run, in a notice, when a save cannot be written.
  static constexpr const char* kSaveFailedNotice =
      "Your progress could not be saved: the data folder cannot be written (read-only or full). "
      "The game keeps trying while it runs.";
  // The largest save file read; a larger one is unreadable.
  static constexpr size_t kMaxSaveFileBytes = 4 * 1024 * 1024;
  // Talent and skill levels above this were never earned; a file holding one is clamped to it.
  static constexpr int kMaxSavedLevel = 1000000;

  // The analytics source of the change in progress; the next currency setter hands it on and clears it.
  static inline std::string Source;

  static const std::vector<std::string>& DEFAULT_PLAYER_UNITS();
  static const std::vector<std::string>& DEFAULT_UNLOCKED_UNITS();

  // The record; the first access loads or creates it, runs its refresh and requests a save.
  static PlayerRoammingData& RoammingData();
  static bool IsDataNull() { return !record_; }
  static bool IsValidRoamingData() { return static_cast<bool>(record_); }

  // Makes the first access for the app before its start-up sequence does: puts an auto-save object in
  // the active scene when no loaded scene has one, so the new record's first save is written.
  static void EnsureLoaded();

  static std::filesystem::path RoammingDataPath();
  static std::filesystem::path BackupPath();

  // Queues the record under "user_data"; "[Data] Save data null" without a record.
  static void RequestSaveRoamingData(bool canSaveCloud);
  // Writes now: adds the game time played since the last save, plays the money-change sound, writes
  // the file and, with canSaveCloud, hands the record to the cloud-copy writer. False (logged) when
  // there is no record or the file was not written; the old file is then kept.
  static bool SaveRoammingData(bool canSaveCloud);

  // Replaces the record by a restored copy, refreshes it and requests a save with the cloud copy.
  static void SyncRoammingData(std::unique_ptr<PlayerRoammingData> data);
  // With a save file: deletes it (and its backup) and starts a new player. Always deletes every
  // preference key.
  static void ClearData();

  static std::string ToCountryCode(SystemLanguage language);

  // A new player: "Player", 100 coins, the three first books, the seven units with the first three
  // unlocked and one zero talent level per talent of each unit's template.
  static std::unique_ptr<PlayerRoammingData> CreatePlayerData();

  // The horse (unit 0) owns the costume 78..81 itself; other values log and answer false.
  static bool TourV2CheckOwnedHorse(ArtifactType artifact);
  // Gives the horse the costume 78..81 and requests a save with the cloud copy; other values log.
  static void TourV2UnlockHorse(ArtifactType artifact, std::string_view source);

  // ---- Rewards, costs and offers (DataUtilityRewards.cpp) ----
  // Grants one item by its type; Source is the analytics source for its length and is cleared after it,
  // whatever the type. A spend is a grant with a negative quantity: money and experience stop at 0,
  // other counts may go negative, so callers check CanSpentData first. With saveData, one save request
  // with the cloud copy follows. An absent item logs and grants nothing.
  static void AddData(const BaseItem* reward, std::string_view source, bool saveData);
  static void AddData(const BaseItem& reward, std::string_view source, bool saveData) {
    AddData(&reward, source, saveData);
  }
  static void AddData(int id, int quantity, ::ItemType type, std::string_view source, bool saveData) {
    AddData(BaseItem(id, quantity, type), source, saveData);
  }
  // Every item in order, then one save request when saveData; an absent list logs.
  template <class T>
  static void AddData(const std::vector<T>* rewards, std::string_view source, bool saveData) {
    if (!rewards) {
      LogNullList("[Data] Add data list item null");
      return;
    }
    for (const T& reward : *rewards) AddData(&reward, source, false);
    if (saveData) RequestSaveRoamingData(true);
  }
  template <class T>
  static void AddData(const std::vector<T>& rewards, std::string_view source, bool saveData) {
    AddData(&rewards, source, saveData);
  }
  // Rewards that come from outside input (server replies, remote values): each item must be of a type a
  // reward may carry (never the test unlock, the log switch or social login) with a quantity from 1 to
  // its type's bound. Refused items are logged; the valid ones are returned in order.
  static bool IsValidOutsideReward(const BaseItem& item, std::string* why = nullptr);
  static std::vector<BaseItem> ValidOutsideRewards(const std::vector<BaseItem>& items);
  // The largest quantity one outside reward of the type may carry (0: never granted from outside).
  static int OutsideRewardBound(::ItemType type);
  // Grants the negated copies.
  static void AddSpentData(const BaseItem* item, std::string_view source, bool saveData);
  static void AddSpentData(const BaseItem& item, std::string_view source, bool saveData) {
    AddSpentData(&item, source, saveData);
  }
  template <class T>
  static void AddSpentData(const std::vector<T>* items, std::string_view source, bool saveData) {
    if (!items) {
      LogNullList("[Data] Data null");
      return;
    }
    std::vector<BaseItem> spent;
    for (const T& item : *items) spent.push_back(Negated(item));
    AddData(&spent, source, saveData);
  }
  template <class T>
  static void AddSpentData(const std::vector<T>& items, std::string_view source, bool saveData) {
    AddSpentData(&items, source, saveData);
  }
  // The balance of every countable type covers the quantity; other types log and answer true.
  static bool CanSpentData(const BaseItem& item);
  template <class T>
  static bool CanSpentData(const std::vector<T>& cost) {
    for (const T& item : cost)
      if (!CanSpentData(static_cast<const BaseItem&>(item))) return false;
    return true;
  }
  template <class T>
  static std::vector<T> GetNotEnoughtItems(const std::vector<T>& items) {
    std::vector<T> out;
    for (const T& item : items)
      if (!CanSpentData(static_cast<const BaseItem&>(item))) out.push_back(item);
    return out;
  }
  // Money, experience or the Christmas socks, candies or bells held; 0 for other types.
  static int GetNumberCurrency(const BaseItem& item);

  // Whether the item may still be bought: an artifact of an unlocked unit not yet owned (a horse
  // costume by the horse's own form), speed-up not owned, ads not removed; anything else true.
  static bool CanPurchase(const BaseItem& item);
  static bool CanPurchase(const std::vector<BaseItem>* rewards);  // absent: true
  // False for a gift placeholder the player has not replaced; showNotice tells them to choose.
  static bool CheckSelectedGift(const BaseItem& item, bool showNotice);
  static bool CheckSelectedGift(const std::vector<BaseItem>* rewards, bool showNotice);  // absent: true
  // Each placeholder at position k replaced by the gift chosen for slot k while it may still be bought;
  // a chosen gift that may not is forgotten and the placeholder stays.
  static std::vector<BaseItem> CalculateGifts(const std::vector<BaseItem>& gifts);
  // Whether the promotion may open now, by its limits, the player's purchases and the store.
  static bool CanOpen(const PopupPromoItem& promo);
  // ---- end of rewards, costs and offers ----

  // The file form of a record, and back (DataUtilityJson.cpp); nullopt with a reason when the text does
  // not read as one.
  // Reading clamps (and logs) numbers the game never writes, such as negative money or levels past
  // kMaxSavedLevel, and refuses structures it never writes: a unit list that is empty or not one entry
  // per unit class, over-long lists, nesting past the JSON depth bound.
  static std::string ToJson(const PlayerRoammingData& record);
  static std::unique_ptr<PlayerRoammingData> FromJson(std::string_view text, std::string* error = nullptr);

  // Where saves with the cloud copy hand the record (the saved-game service); none by default.
  using CloudCopyWriter = std::function<void(const PlayerRoammingData&)>;
  static void SetCloudCopyWriter(CloudCopyWriter writer) { cloudCopyWriter_ = std::move(writer); }

  // What the player must be told about a save that did not read, once; nullopt when nothing happened.
  static std::optional<std::string> TakeRecoveryNotice();

  // Forgets the record and the remembered money and time without saving (a restart of the data layer).
  static void Unload();

 private:
  static std::unique_ptr<PlayerRoammingData> LoadOrCreate();
  static std::unique_ptr<PlayerRoammingData> ReadRecordFile(const std::filesystem::path& file, std::string* error);
  static bool CheckReadRecord(PlayerRoammingData& record, std::string* error);
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
  static void KeepBackup(const std::filesystem::path& file);
  static void PlayMoneyChange(int delta);
  static void TellSaveFailed();
  static void InstallVolumeStore();
  // Rewards, costs and offers (DataUtilityRewards.cpp).
  static void LogNullList(std::string_view message);
  static BaseItem Negated(const BaseItem& item) {
    return BaseItem(item.id, SaturatingNegate(item.quantity), item.type);
  }
  static void ApplyReward(const BaseItem& reward, std::string_view source);

  static inline std::unique_ptr<PlayerRoammingData> record_;
  static inline int lastMoneyAvailable = 0;
  static inline double lastTimeSavedLocal = 0.0;  // game clock at the last save
  static inline CloudCopyWriter cloudCopyWriter_;
  static inline std::optional<std::string> recoveryNotice_;
  static inline bool fileKnownGood_ = false;  // the file on disk read or was written by us
  static inline bool writesBlocked_ = false;  // an unreadable file could not be moved aside
  static inline bool saveFailureTold_ = false;  // this run's player has seen the failed-save notice
};
