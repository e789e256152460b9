/*
 * Turns JSON resources into statistics structs. LoadSheet fetches and parses one sheet, and Member
 * and Read then pick values by key, passing over those that are absent or of the wrong type. Both
 * loaders build on these helpers, but only LoadCharactersConfig keeps its results, in a map shared
 * by the whole process.
 */
#include "data/GameDataUtility.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/BaseData.h"
#include "core/Log.h"
#include "engine/io/TextAsset.h"
#include "engine/io/JsonRead.h"

namespace {
// Gives nullopt both for an absent resource and for text that is not a JSON object, so callers
// treat the two alike and keep their defaults.
std::optional<nlohmann::json> LoadSheet(std::string_view prefabName) {
  const std::string path = "Units/" + std::string(prefabName);
  const engine::TextAsset* asset = BaseData::Instance().GetDataFromResources<engine::TextAsset>(path, true);
  if (!asset) return std::nullopt;
  nlohmann::json j = engine::ParseJson(asset->text());
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("[Data] Statistics sheet is not a JSON object: " + path);
    return std::nullopt;
  }
  return j;
}

// The pointer refers into j, so the parsed sheet must outlive its use.
const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

// The Read overloads leave out untouched on a missing or mistyped value, so its default survives.
void Read(const nlohmann::json& j, const char* key, float& out) {
  if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}
// Stricter than the float overload: 2 is taken, but 2.0 is skipped because JSON stores it as a
// float.
void Read(const nlohmann::json& j, const char* key, int& out) {
  if (auto it = j.find(key); it != j.end() && it->is_number_integer()) out = it->get<int>();
}
void Read(const nlohmann::json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

UnitBattleStats ReadBattleStats(const nlohmann::json& sheet) {
  UnitBattleStats stats;
  if (const nlohmann::json* j = Member(sheet, "battleStats")) from_json(*j, stats);
  return stats;
}
}  // namespace

// A function-local static is built on first use, so it is ready even for a caller running during
// static initialization.
std::map<std::string, CharacterDataSet, std::less<>>& GameDataUtility::cachedDataSets() {
  static std::map<std::string, CharacterDataSet, std::less<>> cache;
  return cache;
}

CharacterDataSet GameDataUtility::LoadCharactersConfig(std::string_view prefabName) {
  auto& cache = cachedDataSets();
  if (auto it = cache.find(prefabName); it != cache.end()) return it->second;
  CharacterDataSet data;
  if (std::optional<nlohmann::json> sheet = LoadSheet(prefabName)) {
    data.battleStats = ReadBattleStats(*sheet);
    if (const nlohmann::json* c = Member(*sheet, "constStats")) {
      Read(*c, "walkInjuredAdjust", data.constStats.walkInjuredAdjust);
      Read(*c, "normalMoveAdjust", data.constStats.normalMoveAdjust);
      Read(*c, "projectileName", data.constStats.projectileName);
    }
    if (const nlohmann::json* h = Member(*sheet, "hudStats")) {
      Read(*h, "name", data.hudStats.name);
      Read(*h, "foodCost", data.hudStats.foodCost);
      Read(*h, "preparingDuration", data.hudStats.preparingDuration);
      Read(*h, "populationSlots", data.hudStats.populationSlots);
    }
  }
  // Stored even if the sheet was malformed, so its error is logged once, not on each load, until
  // ClearCache.
  cache.emplace(std::string(prefabName), data);
  return data;
}

MiscObjDataSet GameDataUtility::LoadMiscObjConfig(std::string_view prefabName) {
  MiscObjDataSet data;
  if (std::optional<nlohmann::json> sheet = LoadSheet(prefabName)) data.battleStats = ReadBattleStats(*sheet);
  return data;
}

CharacterDataSet GameDataUtility::SaveCharacterConfig(std::string_view, const CharacterDataSet&) { return {}; }

MiscObjDataSet GameDataUtility::SaveMiscObjConfig(std::string_view, const MiscObjDataSet&) { return {}; }
