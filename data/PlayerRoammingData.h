#pragma once
// The player's whole lasting state: currencies, units, magic books, tutorial progress, play time and the
// sub-records, each created empty on first access through its property and kept. Currency setters log
// the change to analytics with DataUtility::Source (then cleared) and post their event; nothing here
// saves by itself. The tournament also uses this record to describe an opponent.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ArtifactType.h"
#include "abilities/MagicBookType.h"
#include "abilities/TroopClothSets.h"
#include "battle/units/UnitType.h"
#include "data/ISaveRoamingData.h"
#include "data/MapUserRomaingData.h"
#include "data/Saturating.h"
#include "data/UnitRoammingData.h"
#include "data/records/AdUserRoammingData.h"
#include "data/records/AnalyticsRoamingData.h"
#include "data/records/BattleEventUserRoamingData.h"
#include "data/records/ChestRoammingData.h"
#include "data/records/ChrismasEventRoamingData.h"
#include "data/records/EventQuestUserRoamingData.h"
#include "data/records/EventServerRoamingData.h"
#include "data/records/IAPRoamingData.h"
#include "data/records/PiggyAdsUserRoamingData.h"
#include "data/records/QuestUserRoamingData.h"
#include "data/records/SettingUserRoammingData.h"
#include "data/records/SevenDayRewardRoamingData.h"
#include "tournament/TournamentRoamingData.h"

class PlayerRoammingData : public ISaveRoamingData {
 public:
  static constexpr const char* kPrefsStarPoint = "CURRENT_STAR_POINT";

  PlayerRoammingData() = default;

  // --- currencies and names (setters with side effects) ---
  int Money() const { return money; }
  void SetMoney(int value);  // stored at least 0; the event carries the value as given
  int Exp() const { return exp; }
  void SetExp(int value);  // stored at least 0
  // Money and experience read below 0 from a file become 0, without a currency change being reported.
  void ClampReadCurrencies() {
    money = std::max(0, money);
    exp = std::max(0, exp);
  }
  int TreasureChest() const { return treasureChest; }
  void SetTreasureChest(int value);
  int PandoraChest() const { return pandoraChest; }
  void SetPandoraChest(int value);
  int Crystal() const { return crystal; }
  void SetCrystal(int value);
  int TournamentChest() const { return tournamentChest; }
  void SetTournamentChest(int value);
  int TutorialCheckpoint() const { return tutorialCheckpoint; }
  void SetTutorialCheckpoint(int value);
  const std::string& DefaultLoginName() const { return playerName; }
  void SetDefaultLoginName(std::string_view name);
  // playerName while no costume name is set.
  const std::string& PlayerNameCostume() const;
  void SetPlayerNameCostume(std::string_view name);

  const std::string& AuthToken() const { return authToken; }
  void SetAuthToken(std::string_view value) { authToken = std::string(value); }
  // The stored code, else the system language's code in lower case (not stored).
  std::string CountryCode() const;
  void SetCountryCode(std::string_view value) { countryCode = std::string(value); }
  bool IsEditedName() const { return isEditedName; }
  void SetIsEditedName(bool value) { isEditedName = value; }
  int TreasureChestStarPoint() const { return treasureChestStarPoint; }
  void SetTreasureChestStarPoint(int value) { treasureChestStarPoint = value; }
  bool IsConvertTreasureChestStarPoint() const { return isConvertTreasureChestStarPoint; }
  void SetIsConvertTreasureChestStarPoint(bool value) { isConvertTreasureChestStarPoint = value; }
  // This run only: not in the file.
  bool CanShowRating() const { return canShowRating; }
  void SetCanShowRating(bool value) { canShowRating = value; }
  bool IsRatingLoaded() const { return isRatingLoaded; }
  void SetIsRatingLoaded(bool value) { isRatingLoaded = value; }

  bool HadLogin() const { return !authToken.empty(); }

  // --- magic books ---
  void AddMagicBook(MagicBookType type, int quantity);
  int GetQuantityMagicBook(MagicBookType type);
  // Grows the counts to reach the type and gives its index; -1 (logged) for a type below 0.
  int CheckCreateMagicBook(MagicBookType type);

  void AddTreasureChest(int quantity) { SetTreasureChest(SaturatingAdd(treasureChest, quantity)); }
  bool IsCompleteTutorial(int checkPoint) const { return tutorialCheckpoint >= checkPoint; }
  void SetCompleteTutorial(int checkPoint) { SetTutorialCheckpoint(checkPoint); }
  bool CanReceiveAchievement() { return QuestUserRoamingData().CanReceive(); }
  bool CanShowRatingPopup();

  // --- units ---
  // The first record of that class; null when none.
  UnitRoammingData* GetUnitData(UnitType type);
  bool IsUnitUnlocked(UnitType type) const;
  void UnlockArtifact(ArtifactType artifact, std::string_view source, bool setEquip);
  bool UnlockAllArtifact(TroopClothSets set, std::string_view source);
  bool IsArtifactUnlocked(ArtifactType artifact);
  std::vector<UnitRoammingData*> GetUnitClothUnlocked(TroopClothSets set);
  std::vector<UnitRoammingData*> GetUnitClothEquiped(TroopClothSets set);
  static std::vector<UnitRoammingData*> GetUnitClothEquiped(TroopClothSets set, std::vector<UnitRoammingData>* units);
  bool IsFullClothEquiped(TroopClothSets set);
  static bool IsFullClothEquiped(TroopClothSets set, const std::vector<UnitRoammingData>* units);
  void SetTroopClothTrial(TroopClothSets set);
  std::vector<UnitRoammingData> CloneUnits() const;
  int GetNumberSkillLevelReached(UnitType type, int requireLevel);

  // --- sub-records, created on first access ---
  SevenDayRewardRoamingData& SevenDayReward() { return Sub(sevenDayReward); }
  IAPRoamingData& Iap() { return Sub(iap); }
  AnalyticsRoamingData& Analytics() { return Sub(analytics); }
  SettingUserRoammingData& Setting() { return Sub(setting); }
  ::MapUserRomaingData& MapUserRomaingData() { return Sub(mapUserRomaingData); }
  ::QuestUserRoamingData& QuestUserRoamingData() { return Sub(questUserRoamingData); }
  ::AdUserRoammingData& AdUserRoammingData() { return Sub(adUserRoammingData); }
  ::EventQuestUserRoamingData& EventQuestUserRoamingData() { return Sub(eventQuestUserRoamingData); }
  ::BattleEventUserRoamingData& BattleEventUserRoamingData() { return Sub(battleEventUserRoamingData); }
  ::PiggyAdsUserRoamingData& PiggyAdsUserRoamingData() { return Sub(piggyAdsUserRoamingData); }
  ::ChestRoammingData& ChestRoammingData() { return Sub(chestRoammingData); }
  ChrismasEventRoamingData& ChrismasEventData() { return Sub(chrismasEventData); }
  ::TournamentRoamingData& TournamentRoamingData() { return Sub(tournamentRoamingData); }
  void SetTournamentRoamingData(const ::TournamentRoamingData& record) { tournamentRoamingData = record; }
  // The operator consoles' record: kept in the preferences, never in this record's file or cloud copy.
  ::EventServerRoamingData& EventServerRoamingData() { return ::EventServerRoamingData::Stored(); }

  // --- saved record ---
  bool SaveRoamingData(bool canSaveCloud) override;
  void RequestSaveRoamingData(bool canSaveCloud) override;
  // Every sub-record's refresh (creating it), the star-point take-over, the units' caches, and last the
  // tournament record's refresh.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("playerName", self.playerName);
    v("playerId", self.authToken);
    v("countryCode", self.countryCode);
    v("money", self.money);
    v("exp", self.exp);
    v("talentPoint", self.talentPoint);
    v("treasureChest", self.treasureChest);
    v("pandoraChest", self.pandoraChest);
    v("tournamentChest", self.tournamentChest);
    v("units", self.units);
    v("lastUnitsReleased", self.lastUnitsReleased);
    v("magicBookQtt", self.magicBookQtt);
    v("unlockedMap", self.unlockedMap);
    v("isMuteMusic", self.isMuteMusic);
    v("tutorialCheckpoint", self.tutorialCheckpoint);
    v("claimedAchievementRewards", self.claimedAchievementRewards);
    v("unlockedAchievements", self.unlockedAchievements);
    v("totalTimePlayed", self.totalTimePlayed);
    v("isFirstTimeRewarded", self.isFirstTimeRewarded);
    v("00", self.sevenDayReward);
    v("01", self.iap);
    v("02", self.analytics);
    v("03", self.setting);
    v("04", self.treasureChestStarPoint);
    v("05", self.isConvertTreasureChestStarPoint);
    v("06", self.mapUserRomaingData);
    v("07", self.questUserRoamingData);
    v("08", self.adUserRoammingData);
    v("09", self.eventQuestUserRoamingData);
    v("010", self.battleEventUserRoamingData);
    v("011", self.piggyAdsUserRoamingData);
    v("013", self.chestRoammingData);
    v("014", self.chrismasEventData);
    v("015", self.tournamentRoamingData);
    v("016", self.crystal);
    v("017", self.playerNameCostume);
    v("018", self.isEditedName);
  }

  // --- plain members ---
  int talentPoint = 0;
  std::optional<std::vector<UnitRoammingData>> units;  // indexed by UnitType 0..6
  std::optional<std::vector<int>> lastUnitsReleased;    // unit types unlocked by victories
  std::optional<std::vector<int>> magicBookQtt;         // indexed by MagicBookType
  int unlockedMap = 0;                                  // old single-list progress
  bool isMuteMusic = false;
  std::optional<std::vector<std::string>> claimedAchievementRewards;
  std::optional<std::vector<std::string>> unlockedAchievements;
  float totalTimePlayed = 0.0f;  // game-time seconds, added at every save
  bool isFirstTimeRewarded = false;

 private:
  template <class T>
  T& Sub(std::optional<T>& member) {
    if (!member) member.emplace();
    member->SetOwner(this);
    return *member;
  }

  std::string playerName;
  std::string authToken;
  std::string countryCode;
  int money = 0;
  int exp = 0;
  int treasureChest = 0;
  int pandoraChest = 0;
  int tournamentChest = 0;
  int tutorialCheckpoint = 0;
  std::optional<SevenDayRewardRoamingData> sevenDayReward;
  std::optional<IAPRoamingData> iap;
  std::optional<AnalyticsRoamingData> analytics;
  std::optional<SettingUserRoammingData> setting;
  int treasureChestStarPoint = 0;
  bool isConvertTreasureChestStarPoint = false;
  std::optional<::MapUserRomaingData> mapUserRomaingData;
  std::optional<::QuestUserRoamingData> questUserRoamingData;
  std::optional<::AdUserRoammingData> adUserRoammingData;
  std::optional<::EventQuestUserRoamingData> eventQuestUserRoamingData;
  std::optional<::BattleEventUserRoamingData> battleEventUserRoamingData;
  std::optional<::PiggyAdsUserRoamingData> piggyAdsUserRoamingData;
  std::optional<::ChestRoammingData> chestRoammingData;
  std::optional<ChrismasEventRoamingData> chrismasEventData;
  std::optional<::TournamentRoamingData> tournamentRoamingData;
  int crystal = 0;
  std::string playerNameCostume;
  bool isEditedName = false;
  bool canShowRating = false;
  bool isRatingLoaded = false;
};
