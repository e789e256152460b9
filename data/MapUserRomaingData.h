#pragma once
// Campaign, Olympus and hell progress: the stages cleared at each difficulty, the best Olympus and hell
// scores, the Olympus coins still to be won per stage, the daily hell attempts, the full-artifact trials
// used and the player's stage-ranking entries. Its refresh resets the hell attempts each local day and
// takes over, once, the progress that older versions kept in the preferences.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "abilities/TroopClothSets.h"
#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "data/CampaignRewardData.h"
#include "data/SubRoamingData.h"
#include "data/records/StageRankingUserItem.h"

class MapUserRomaingData : public SubRoamingData {
 public:
  static constexpr const char* kPrefsBestScoreHell = "BESTSCORE_HELLMODE";
  static constexpr const char* kPrefsBestScoreGod = "BESTSCORE_GODMODE";
  static constexpr const char* kPrefsOlympusCoinPrefix = "OLYMPUS_MAXCOINDROP_";

  // The highest stage index in any list (0 when all are empty), cached until UnlockedMap changes one.
  int MapUnlockedCurrent();

  std::vector<int>& EasyMaps() { return Created(easyMaps); }
  std::vector<int>& NormalMaps() { return Created(normalMaps); }
  std::vector<int>& HardMaps() { return Created(hardMaps); }
  std::map<int, int>& CoinRemainOlympusMode() { return Created(coinRemainOlympusMode); }
  std::vector<int>& ArtifactTrials() { return Created(artifactTrials); }
  std::map<int, StageRankingUserItem>& StageRanking() { return Created(stageRanking); }
  int BestScoreOlumpusMode() const { return bestScoreOlumpusMode; }
  void SetBestScoreOlumpusMode(int v) { bestScoreOlumpusMode = v; }
  int BestScoreHellMode() const { return bestScoreHellMode; }
  void SetBestScoreHellMode(int v) { bestScoreHellMode = v; }
  int NumberRemainHellMode() const { return numberRemainHellMode; }
  void SetNumberRemainHellMode(int v) { numberRemainHellMode = v; }
  int64_t NextTimeResetHellSec() const { return nextTimeResetHellSec; }
  void SetNextTimeResetHellSec(int64_t v) { nextTimeResetHellSec = v; }
  bool IsConvertData() const { return isConvertData; }

  // EASY (and NONE), NORMAL or HARD's list; another value logs and gives a scratch list that is not kept.
  std::vector<int>& GetMap(DifficultyType difficulty);
  void UnlockedMap(std::vector<int>& list, int mapId);
  void UnlockMap(DifficultyType difficulty, int mapId) { UnlockedMap(GetMap(difficulty), mapId); }
  void UnlockMapTo(DifficultyType difficulty, int mapId);
  bool IsUnlocked(DifficultyType difficulty, int mapId);
  DifficultyType GetDifficultyCurrent(int mapId);
  // Entries of the list, less one when it holds stage 0; never below 0.
  int GetNumberMapUnlocked(DifficultyType difficulty);

  int64_t GetTimePlay(int key);
  int64_t GetStageRank(int key);  // -1 when none
  int GetStageMagicBook(int key);
  void SetStageRankingData(int key, int64_t rank, int64_t timePlay, int numberMagicBook);
  static int64_t CalculateStageRank(int key, float avgTimeTop, int number, int64_t timePlayCurrent);

  void SetCoinRemainOlympus(int stage, int coins) { CoinRemainOlympusMode()[stage] = coins; }
  int GetCoinRemainOlympus(int stage, int coinDefault);

  void AddTrialFullArtifactTrial(TroopClothSets set) { ArtifactTrials().push_back(static_cast<int>(set)); }
  bool CanTrialFullArtifact(TroopClothSets set);

  // What a win of the stage pays before it is marked cleared and counted: the stage asset's gold shared
  // among the wins so far, and on a first clear at this difficulty its experience and one star per
  // difficulty from this one down that is not cleared yet. 0, 0, 0 without a stage asset.
  CampaignRewardData CalculateCampaignReward(GameModeType mode, DifficultyType difficulty, int stage);
  int CalculateStarReward(GameModeType mode, DifficultyType difficulty, int stage);

  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.isConvertData);
    v("01", self.easyMaps);
    v("02", self.normalMaps);
    v("03", self.hardMaps);
    v("04", self.bestScoreOlumpusMode);
    v("05", self.bestScoreHellMode);
    v("06", self.coinRemainOlympusMode);
    v("07", self.artifactTrials);
    v("08", self.stageRanking);
    v("09", self.numberRemainHellMode);
    v("010", self.nextTimeResetHellSec);
  }

 private:
  template <class T>
  static T& Created(std::optional<T>& member) {
    if (!member) member.emplace();
    return *member;
  }

  bool isConvertData = false;
  std::optional<std::vector<int>> easyMaps;
  std::optional<std::vector<int>> normalMaps;
  std::optional<std::vector<int>> hardMaps;
  int bestScoreOlumpusMode = 0;
  int bestScoreHellMode = 0;
  std::optional<std::map<int, int>> coinRemainOlympusMode;  // Olympus stage index -> coins left
  std::optional<std::vector<int>> artifactTrials;           // TroopClothSets values
  std::optional<std::map<int, StageRankingUserItem>> stageRanking;  // by stage key
  int numberRemainHellMode = 0;
  int64_t nextTimeResetHellSec = 0;  // local Unix seconds

  int mapUnlockedCurrent = 0;
  bool isRefreshMapUnlockedCache = true;  // the cached highest stage is stale
  std::vector<int> scratchMap_;           // handed out for an unknown difficulty
};
