/*
 * Keeps the lists of stages cleared at each difficulty and works out from them what is open, how
 * far the player has come and what a win pays. Stages go in through UnlockedMap, which also marks
 * the cached highest stage stale, and come back out through GetMap. RefreshData refills the hell
 * attempts once their deadline has passed and, a single time per save, takes over old progress
 * from the owner record and the preferences. Set the owner before a refresh or a reward
 * calculation: without one, the old progress and the win count are taken as 0.
 */
#include "data/MapUserRomaingData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/assets/OlympusAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/io/PlayerPrefs.h"

namespace {
std::string DifficultyName(DifficultyType d) {
  switch (d) {
    case DifficultyType::NONE: return "NONE";
    case DifficultyType::EASY: return "EASY";
    case DifficultyType::NORMAL: return "NORMAL";
    case DifficultyType::HARD: return "HARD";
  }
  // Reached by a number outside the enum, which a cast from int can produce; the log then shows
  // that number.
  return std::to_string(static_cast<int>(d));
}

bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

int MapUserRomaingData::MapUnlockedCurrent() {
  // The lists are scanned only while the flag is up. UnlockedMap raises it, so a stage pushed
  // straight into a list would leave the old maximum in place.
  if (isRefreshMapUnlockedCache) {
    int highest = 0;
    for (const std::vector<int>* list : {&EasyMaps(), &NormalMaps(), &HardMaps()})
      for (int stage : *list) highest = std::max(highest, stage);
    mapUnlockedCurrent = highest;
    isRefreshMapUnlockedCache = false;
  }
  return mapUnlockedCurrent;
}

std::vector<int>& MapUserRomaingData::GetMap(DifficultyType difficulty) {
  switch (difficulty) {
    case DifficultyType::HARD: return HardMaps();
    case DifficultyType::NORMAL: return NormalMaps();
    case DifficultyType::EASY:
    case DifficultyType::NONE: return EasyMaps();
  }
  Log::Error("[Map] Map not implement: " + DifficultyName(difficulty));
  // Emptied on each such call, so stages added under one unknown difficulty do not show up under
  // the next, and IsUnlocked answers false for it.
  scratchMap_.clear();
  return scratchMap_;
}

void MapUserRomaingData::UnlockedMap(std::vector<int>& list, int mapId) {
  // A stage is held once per list, which lets GetNumberMapUnlocked use the list's size as its
  // count.
  if (!Holds(list, mapId)) list.push_back(mapId);
  isRefreshMapUnlockedCache = true;
}

void MapUserRomaingData::UnlockMapTo(DifficultyType difficulty, int mapId) {
  std::vector<int>& list = GetMap(difficulty);
  // Stage 0 is included: mapId 3 adds whichever of 0, 1, 2 and 3 are missing, and a negative mapId
  // adds nothing.
  for (int i = 0; i <= mapId; ++i) UnlockedMap(list, i);
}

bool MapUserRomaingData::IsUnlocked(DifficultyType difficulty, int mapId) { return Holds(GetMap(difficulty), mapId); }

DifficultyType MapUserRomaingData::GetDifficultyCurrent(int mapId) {
  // Tested from the hardest down, so a stage held in both the EASY and the HARD list gives HARD.
  if (Holds(HardMaps(), mapId)) return DifficultyType::HARD;
  if (Holds(NormalMaps(), mapId)) return DifficultyType::NORMAL;
  if (Holds(EasyMaps(), mapId)) return DifficultyType::EASY;
  return DifficultyType::NONE;
}

int MapUserRomaingData::GetNumberMapUnlocked(DifficultyType difficulty) {
  const std::vector<int>& list = GetMap(difficulty);
  // With {0, 1, 2} the count is 3 - 1 = 2; with {1, 2} it is also 2.
  const int count = static_cast<int>(list.size()) - (Holds(list, 0) ? 1 : 0);
  return std::max(0, count);
}

int64_t MapUserRomaingData::GetTimePlay(int key) {
  auto& ranking = StageRanking();
  // Looked up with find, because operator[] would add an empty entry for a stage that was merely
  // asked about.
  auto it = ranking.find(key);
  return it == ranking.end() ? 0 : it->second.TimePlay();
}

int64_t MapUserRomaingData::GetStageRank(int key) {
  auto& ranking = StageRanking();
  auto it = ranking.find(key);
  return it == ranking.end() ? -1 : it->second.Rank();
}

int MapUserRomaingData::GetStageMagicBook(int key) {
  auto& ranking = StageRanking();
  auto it = ranking.find(key);
  return it == ranking.end() ? 0 : it->second.MagicBookUse();
}

void MapUserRomaingData::SetStageRankingData(int key, int64_t rank, int64_t timePlay, int numberMagicBook) {
  // Here operator[] is wanted: it creates the entry on the first result, and later results
  // overwrite it.
  StageRankingUserItem& item = StageRanking()[key];
  item.SetRank(rank);
  item.SetTimePlay(timePlay);
  item.SetMagicBookUse(numberMagicBook);
}

// Estimates a rank by scaling number with the player's time against the average, and gives no rank
// below number. With number 100 and an average of 200, a time of 300 gives 150, while a time of
// 100 gives 50 and is raised to 100. An average of 0 or less skips the division and leaves -1, so
// any number from 0 up is returned as it is.
int64_t MapUserRomaingData::CalculateStageRank(int /*key*/, float avgTimeTop, int number, int64_t timePlayCurrent) {
  int64_t r = -1;
  if (avgTimeTop > 0.0f)
    r = static_cast<int64_t>(static_cast<double>(timePlayCurrent) * number / static_cast<double>(avgTimeTop));
  return std::max<int64_t>(r, number);
}

int MapUserRomaingData::GetCoinRemainOlympus(int stage, int coinDefault) {
  auto& coins = CoinRemainOlympusMode();
  auto it = coins.find(stage);
  // A stored 0 means the coins are used up and is returned as 0; the default serves only a stage
  // without an entry.
  return it == coins.end() ? coinDefault : it->second;
}

bool MapUserRomaingData::CanTrialFullArtifact(TroopClothSets set) {
  const std::vector<int>& trials = ArtifactTrials();
  // AddTrialFullArtifactTrial puts the set's number in this list, which ends its trial.
  return trials.empty() || !Holds(trials, static_cast<int>(set));
}

void MapUserRomaingData::RefreshData() {
  // Without a clock the attempts stay as they are. The deadline starts at 0, so the first refresh
  // with a running clock fills them, and moving it to the end of the day keeps later refreshes
  // that day from refilling.
  if (const TimeManager* clock = SaveClock::Local(); clock && nextTimeResetHellSec < clock->NowInSeconds()) {
    nextTimeResetHellSec = clock->EndTimeOfDaySeconds();
    numberRemainHellMode = ConfigConstants::NumberRemainHellMode;
  }
  // The flag is saved with the record. Running the part below again would overwrite newer best
  // scores and coin counts with the old preference values.
  if (isConvertData) return;
  isConvertData = true;
  const int unlockedMap = Owner() ? Owner()->unlockedMap : 0;
  // The old progress was one number for the whole campaign, so its stages count as cleared on both
  // EASY and NORMAL; HARD is left alone.
  for (int i = 0; i <= unlockedMap; ++i) {
    UnlockedMap(EasyMaps(), i);
    UnlockedMap(NormalMaps(), i);
  }
  bestScoreHellMode = engine::PlayerPrefs::GetInt(kPrefsBestScoreHell, 0);
  bestScoreOlumpusMode = engine::PlayerPrefs::GetInt(kPrefsBestScoreGod, 0);
  // Without the Olympus asset there are no stages to take over.
  if (const OlympusAsset* olympus =
          BaseData::Instance().GetDataFromResources<OlympusAsset>(PathObjectConstants::GetOlympushData(), true)) {
    auto& coins = CoinRemainOlympusMode();
    for (size_t i = 0; i < olympus->stages.size(); ++i) {
      const std::string key = kPrefsOlympusCoinPrefix + std::to_string(i);
      // A stage with no stored preference starts with its full daily coins.
      coins[static_cast<int>(i)] = engine::PlayerPrefs::GetInt(key, olympus->stages[i].coinPerDay);
    }
  }
  isRefreshMapUnlockedCache = true;
}

CampaignRewardData MapUserRomaingData::CalculateCampaignReward(GameModeType mode, DifficultyType difficulty, int stage) {
  CampaignRewardData reward;
  // Wins counted before this one, so the first win divides the gold by 1.
  const int wins = Owner() ? Owner()->Analytics().CampaignWinStatics().GetNumberPlay(mode, difficulty, stage) : 0;
  const StageScenarioAsset* asset = BaseData::Instance().GetDataFromResources<StageScenarioAsset>(
      PathObjectConstants::GetCampaignStage(difficulty, stage), true);
  if (!asset) return reward;
  // Halves go to even, as the default rounding mode does.
  reward.SetGold(static_cast<int>(std::nearbyint(static_cast<double>(asset->goldBonus) / (wins + 1))));
  if (IsUnlocked(difficulty, stage)) return reward;
  reward.SetExp(asset->expBonus);
  int stars = 0;
  // Counts down through the difficulty numbers and stops at the first one cleared. For HARD,
  // nothing cleared gives 3 stars and EASY cleared gives 2; NORMAL cleared gives 1, whether or not
  // EASY is.
  for (int d = static_cast<int>(difficulty); d >= static_cast<int>(DifficultyType::EASY); --d) {
    if (IsUnlocked(static_cast<DifficultyType>(d), stage)) break;
    ++stars;
  }
  reward.SetStar(stars);
  return reward;
}

int MapUserRomaingData::CalculateStarReward(GameModeType mode, DifficultyType difficulty, int stage) {
  // Takes the same path as the full reward, so it is 0 once the stage is cleared at this
  // difficulty or when its asset is missing.
  return CalculateCampaignReward(mode, difficulty, stage).Star();
}
