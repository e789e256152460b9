/*
 * Turns a unit's JSON sheet into battle statistics and keeps the result under the unit's name, so
 * a repeated request is answered from the map without touching the resources.
 */
#include "battle/managers/UnitSheetLoader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "core/BaseData.h"
#include "core/Log.h"
#include "engine/io/TextAsset.h"
#include "engine/io/JsonRead.h"

namespace {
std::map<std::string, UnitBattleStats, std::less<>>& Cache() {
  static auto* cache = new std::map<std::string, UnitBattleStats, std::less<>>();
  return *cache;
}
}  // namespace

UnitBattleStats UnitSheetLoader::LoadBattleStats(std::string_view prefabName) {
  auto& cache = Cache();
  if (auto it = cache.find(prefabName); it != cache.end()) return it->second;
  UnitBattleStats stats;
  const std::string path = "Units/" + std::string(prefabName);
  if (engine::Resources::Exists<engine::TextAsset>(path)) {
    if (auto* text = BaseData::Instance().GetDataFromResources<engine::TextAsset>(path, true)) {
      nlohmann::json j = engine::ParseJson(text->text());
      if (j.is_discarded()) {
        Log::Error("[Data] Unit sheet " + path + " is not JSON");
      } else if (auto bs = j.find("battleStats"); bs != j.end()) {
        stats = bs->get<UnitBattleStats>();
      }
    }
  }
  // Failures are stored as well: a missing sheet, broken JSON or a sheet with no battleStats key
  // leaves the default statistics here, and the name keeps them until ClearCache runs.
  cache.emplace(std::string(prefabName), stats);
  return stats;
}

void UnitSheetLoader::ClearCache() { Cache().clear(); }
