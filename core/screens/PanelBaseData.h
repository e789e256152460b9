#pragma once
// The catalogue of one menu manager: which menus and dialogs it creates and where their templates lie.
// Templates load once through the resource cache; a template whose animation type is unknown is
// reported when it first loads.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/screens/PanelBaseItemData.h"
#include "core/screens/ScreenForward.h"
#include "engine/core/GameObject.h"

class PanelBaseData {
 public:
  const std::vector<PanelBaseItemData>& MenuTemplates() const { return menuTemplates; }
  const std::vector<PanelBaseItemData>& DialogTemplates() const { return dialogTemplates; }

  // First row whose template name (or screen) matches, or null.
  const PanelBaseItemData* FindMenuItem(std::string_view name) const;
  const PanelBaseItemData* FindDialogItem(std::string_view name) const;
  const PanelBaseItemData* FindMenuItem(::PanelType type) const;
  const PanelBaseItemData* FindDialogItem(::PanelType type) const;

  // The template's component of type T, or null (no row, the file does not load, no such component).
  template <class T>
  T* GetTemplate(const PanelBaseItemData& item) {
    engine::GameObject* root = LoadTemplate(item);
    return root ? root->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetMenuTemplate(::PanelType type) {
    const PanelBaseItemData* row = FindMenuItem(type);
    return row ? GetTemplate<T>(*row) : nullptr;
  }
  template <class T>
  T* GetMenuTemplate(std::string_view name) {
    const PanelBaseItemData* row = FindMenuItem(name);
    return row ? GetTemplate<T>(*row) : nullptr;
  }
  template <class T>
  T* GetPopupTemplate(::PanelType type) {
    const PanelBaseItemData* row = FindDialogItem(type);
    return row ? GetTemplate<T>(*row) : nullptr;
  }
  template <class T>
  T* GetPopupTemplate(std::string_view name) {
    const PanelBaseItemData* row = FindDialogItem(name);
    return row ? GetTemplate<T>(*row) : nullptr;
  }
  MenuBase<>* FindMenuTemplate(::PanelType type);
  // Loads the screen's template now (the menu row first, as opening does), so opening it later reads no
  // file; false when no row names it or it does not load.
  bool Preload(::PanelType type);

  std::vector<PanelBaseItemData> menuTemplates;
  std::vector<PanelBaseItemData> dialogTemplates;
  std::string path;  // put before every template name ("Screens/")

 private:
  engine::GameObject* LoadTemplate(const PanelBaseItemData& item);
  std::set<std::string> checked_;  // template paths already checked
};

// {"path": "Screens/", "menuTemplates": [rows], "dialogTemplates": [rows]}
void to_json(nlohmann::json& j, const PanelBaseData& data);
void from_json(const nlohmann::json& j, PanelBaseData& data);
