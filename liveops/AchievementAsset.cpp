/*
 * Turns the achievement resource into a plain list of rows and looks rows up by identifier. Load
 * checks the shape from the outside in: a wrong root ends with an empty table, while a wrong row
 * costs only that row.
 */
#include "liveops/AchievementAsset.h"

#include <string>

#include "core/BaseData.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "engine/io/JsonAsset.h"

AchievementAsset AchievementAsset::Load() {
  AchievementAsset asset;
  const engine::JsonAsset* json =
      BaseData::Instance().GetDataFromResources<engine::JsonAsset>(PathObjectConstants::GetAchievementData(), true);
  if (!json) return asset;
  const nlohmann::json& root = json->json();
  auto rows = root.is_object() ? root.find("achievements") : root.end();
  // The object test comes first so that rows is dereferenced only when it points at a found
  // member.
  if (!root.is_object() || rows == root.end() || !rows->is_array()) {
    Log::Error("[Quest] AchievementData has no \"achievements\" list");
    return asset;
  }
  for (size_t i = 0; i < rows->size(); ++i) {
    const nlohmann::json& row = (*rows)[i];
    auto id = row.is_object() ? row.find("id") : row.end();
    auto identifier = row.is_object() ? row.find("identifier") : row.end();
    if (!row.is_object() || id == row.end() || !id->is_number_integer() || identifier == row.end() ||
        !identifier->is_string()) {
      Log::Error("[Quest] AchievementData row " + std::to_string(i) + " has no integer id and text identifier");
      continue;
    }
    asset.achievements.push_back({id->get<int>(), identifier->get<std::string>()});
  }
  return asset;
}

AchievementInfo AchievementAsset::GetAchievement(std::string_view identifier) const {
  for (const AchievementInfo& info : achievements)
    if (info.identifier == identifier) return info;
  // The empty row has id 0, which an authored row may also use, so a miss is told by IsValid and
  // not by the id.
  return {};
}
