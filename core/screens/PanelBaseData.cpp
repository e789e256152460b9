/*
 * Looks up catalogue rows, loads their templates through the shared resource cache and converts
 * the catalogue to and from JSON. The lookups scan a list from the front, and the row they find
 * goes to LoadTemplate(), which builds the path and checks a template the first time it loads.
 */
#include "core/screens/PanelBaseData.h"

#include "core/BaseData.h"
#include "core/Log.h"
#include "core/screens/MenuBase.h"
#include "core/screens/PopUpBase.h"
#include "engine/core/Prefab.h"

namespace {

// A repeated name is hidden by its first row. The result points into the vector, so it must not be
// kept across changes to the rows.
const PanelBaseItemData* FindByName(const std::vector<PanelBaseItemData>& rows, std::string_view name) {
  for (const PanelBaseItemData& row : rows)
    if (row.templateName == name) return &row;
  return nullptr;
}

const PanelBaseItemData* FindByType(const std::vector<PanelBaseItemData>& rows, PanelType type) {
  for (const PanelBaseItemData& row : rows)
    if (row.panelType == type) return &row;
  return nullptr;
}

}  // namespace

const PanelBaseItemData* PanelBaseData::FindMenuItem(std::string_view name) const {
  return FindByName(menuTemplates, name);
}
const PanelBaseItemData* PanelBaseData::FindDialogItem(std::string_view name) const {
  return FindByName(dialogTemplates, name);
}
const PanelBaseItemData* PanelBaseData::FindMenuItem(::PanelType type) const { return FindByType(menuTemplates, type); }
const PanelBaseItemData* PanelBaseData::FindDialogItem(::PanelType type) const {
  return FindByType(dialogTemplates, type);
}

MenuBase<>* PanelBaseData::FindMenuTemplate(::PanelType type) { return GetMenuTemplate<MenuBase<>>(type); }

bool PanelBaseData::Preload(::PanelType type) {
  const PanelBaseItemData* row = FindMenuItem(type);
  if (!row) row = FindDialogItem(type);
  return row && LoadTemplate(*row);
}

engine::GameObject* PanelBaseData::LoadTemplate(const PanelBaseItemData& item) {
  // The two parts are joined as they are: "Screens/" and "PopupMessage" give
  // "Screens/PopupMessage", so path must bring its own trailing slash.
  const std::string full = path + item.templateName;
  engine::PrefabAsset* asset = BaseData::Instance().GetDataFromResources<engine::PrefabAsset>(full, true);
  engine::GameObject* root = asset ? asset->root() : nullptr;
  // insert() reports true only for a path not seen before, so the checks run once per path. It is
  // reached only with a root, so a failed load is not marked as checked.
  if (root && checked_.insert(full).second) {
    if (root->name != item.templateName)
      Log::Error("[Menu] Template " + full + " has the root object '" + root->name + "'; copies are named after it");
    for (auto* menu : root->GetComponents<MenuBase<>>()) menu->CheckTemplate(full);
    for (auto* dialog : root->GetComponents<PopUpBase<>>()) dialog->CheckTemplate(full);
  }
  return root;
}

void to_json(nlohmann::json& j, const PanelBaseItemData& item) {
  // The type is written as a number even if it was read by name: "PopupMessage" comes back as 30.
  j = nlohmann::json{{"panelType", static_cast<int>(item.panelType)}, {"templateName", item.templateName}};
}

void from_json(const nlohmann::json& j, PanelBaseItemData& item) {
  const auto& type = j.at("panelType");
  if (type.is_string()) {
    const std::string name = type.get<std::string>();
    bool found = false;
    // Values are tried from 0 up to PopupTournamentRewardSeasion inclusive; a type numbered above
    // it is not found by name and throws.
    for (int i = 0; i <= static_cast<int>(PanelType::PopupTournamentRewardSeasion) && !found; ++i) {
      if (PanelTypeName(static_cast<PanelType>(i)) == name) {
        item.panelType = static_cast<PanelType>(i);
        found = true;
      }
    }
    if (!found) throw std::invalid_argument("unknown panelType '" + name + "'");
  } else {
    item.panelType = static_cast<PanelType>(type.get<int>());
  }
  item.templateName = j.at("templateName").get<std::string>();
}

void to_json(nlohmann::json& j, const PanelBaseData& data) {
  j = nlohmann::json{{"path", data.path}, {"menuTemplates", data.menuTemplates}, {"dialogTemplates", data.dialogTemplates}};
}

void from_json(const nlohmann::json& j, PanelBaseData& data) {
  // A missing key gives an empty path or list here, while a row inside a list must have both of
  // its keys.
  data.path = j.value("path", std::string());
  data.menuTemplates = j.value("menuTemplates", std::vector<PanelBaseItemData>{});
  data.dialogTemplates = j.value("dialogTemplates", std::vector<PanelBaseItemData>{});
}
