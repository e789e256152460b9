#pragma once
// A troop template's team livery: the small SVG swatch "CharacterTextures/<team>/<template>_01" whose
// element with id="primary" is filled with the colour that replaces the art's key colour on that side.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class TroopLivery {
 public:
  static constexpr const char* kFolder = "CharacterTextures";
  static std::string Path(int teamIndex, std::string_view templateName);
  // The "#rrggbb" fill of the element with id="primary"; none when there is no such element or colour.
  static std::optional<engine::Color> PrimaryColor(std::string_view svgText);
};
