/*
 * Counts battles per stage in one map for each campaign difficulty. Reads and increments both go
 * through GetStatics, which rejects other modes with a log line and creates the map on demand.
 */
#include "data/BattleStaticsData.h"

#include <string>

#include "core/Log.h"

namespace {
std::string ModeName(GameModeType mode) {
  switch (mode) {
    case GameModeType::Campaign: return "Campaign";
    case GameModeType::Olympus: return "Olympus";
    case GameModeType::Hell: return "Hell";
    case GameModeType::Tournament: return "Tournament";
  }
  // A value outside the named modes is logged as its number.
  return std::to_string(static_cast<int>(mode));
}

std::map<int, int>& Created(std::optional<std::map<int, int>>& member) {
  if (!member) member.emplace();
  return *member;
}
}  // namespace

std::map<int, int>* BattleStaticsData::GetStatics(GameModeType mode, DifficultyType difficulty) {
  if (mode != GameModeType::Campaign) {
    Log::Error("[Analytics] Battle not implement: " + ModeName(mode));
    return nullptr;
  }
  switch (difficulty) {
    case DifficultyType::EASY: return &Created(easyBattleStatics);
    case DifficultyType::NORMAL: return &Created(normalBattleStatics);
    case DifficultyType::HARD: return &Created(hardBattleStatics);
    default: return nullptr;
  }
}

int BattleStaticsData::GetNumberPlay(GameModeType mode, DifficultyType difficulty, int stage) {
  std::map<int, int>* statics = GetStatics(mode, difficulty);
  if (!statics) return 0;
  // Uses find so that asking about a stage adds no entry, though the difficulty's map itself has
  // been created by now.
  auto it = statics->find(stage);
  return it == statics->end() ? 0 : it->second;
}

void BattleStaticsData::AddNumberPlay(GameModeType mode, DifficultyType difficulty, int stage) {
  // A new stage starts at 0 through operator[], so its first play gives 1.
  if (std::map<int, int>* statics = GetStatics(mode, difficulty)) ++(*statics)[stage];
}
