#pragma once
// One catalogue row: a screen and the name of its template (also the name of every copy made from it).
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/screens/PanelType.h"

class PanelBaseItemData {
 public:
  PanelBaseItemData() = default;
  PanelBaseItemData(::PanelType type, std::string name) : panelType(type), templateName(std::move(name)) {}

  ::PanelType PanelType() const { return panelType; }
  const std::string& TemplateName() const { return templateName; }

  ::PanelType panelType = ::PanelType::Loading;
  std::string templateName;
};

// {"panelType": 30 or "PopupMessage", "templateName": "PopupMessage"}
void to_json(nlohmann::json& j, const PanelBaseItemData& item);
void from_json(const nlohmann::json& j, PanelBaseItemData& item);
