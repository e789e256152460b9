#include "screens/PanelOlympus.h"

#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "data/assets/OlympusAsset.h"
#include "engine/io/PlayerPrefs.h"

namespace {
std::string LastDayKey(int stageIndex) {
  std::string key = PanelOlympus::kLastDayPrefix;
  key.append(std::to_string(stageIndex));
  return key;
}
}  // namespace

int PanelOlympus::GetMaxCoinDrop(int stageIndex) {
  int perDay = 0;
  if (const OlympusAsset* asset =
          BaseData::Instance().GetDataFromResources<OlympusAsset>(PathObjectConstants::GetOlympushData(), true)) {
    if (stageIndex >= 0 && static_cast<size_t>(stageIndex) < asset->stages.size())
      perDay = asset->stages[static_cast<size_t>(stageIndex)].coinPerDay;
  }
  return DataUtility::RoammingData().MapUserRomaingData().GetCoinRemainOlympus(stageIndex, perDay);
}

void PanelOlympus::SetMaxCoinDrop(int stageIndex, int coinRemain) {
  DataUtility::RoammingData().MapUserRomaingData().SetCoinRemainOlympus(stageIndex, coinRemain < 0 ? 0 : coinRemain);
  UpdateOlympusLastDay(stageIndex);
}

DateTime PanelOlympus::GetNextTimeReset() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return DateTime();
  const int64_t dayStart = clock->StartTimeOfDaySeconds();
  const int64_t now = clock->NowInSeconds();
  const int64_t windows = now > dayStart ? (now - dayStart) / ConfigConstants::OlympusResetDuration : 0;
  return TimeManager::GetDateTimeFromSeconds(dayStart + windows * ConfigConstants::OlympusResetDuration);
}

DateTime PanelOlympus::GetOlympusLastDay(int stageIndex) {
  const std::string text = engine::PlayerPrefs::GetString(LastDayKey(stageIndex));
  if (auto stamp = DateTime::Parse(text)) return *stamp;
  return GetNextTimeReset();
}

void PanelOlympus::UpdateOlympusLastDay(int stageIndex) {
  engine::PlayerPrefs::SetString(LastDayKey(stageIndex), GetNextTimeReset().ToString());
}
