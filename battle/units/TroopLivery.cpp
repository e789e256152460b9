/*
 * Builds a swatch's resource path and reads its key fill from the SVG by plain text search, with
 * no XML parsing.
 */
#include "battle/units/TroopLivery.h"

std::string TroopLivery::Path(int teamIndex, std::string_view templateName) {
  std::string path = std::string(kFolder) + "/";
  // Team 1 and "Archer" give "CharacterTextures/1/Archer_01".
  path.append(std::to_string(teamIndex)).append("/").append(templateName).append("_01");
  return path;
}

std::optional<engine::Color> TroopLivery::PrimaryColor(std::string_view svgText) {
  constexpr std::string_view kId = "id=\"primary\"";
  const size_t id = svgText.find(kId);
  if (id == std::string_view::npos) return std::nullopt;
  // The attributes of the element that carries the id.
  const size_t open = svgText.rfind('<', id);
  const size_t close = svgText.find('>', id);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  // Limited to this one element, so a neighbour's fill cannot be taken by mistake.
  const std::string_view tag = svgText.substr(open, close - open);
  // The leading space stops a name that merely ends in fill, such as data-fill, from matching.
  constexpr std::string_view kFill = " fill=\"";
  const size_t fill = tag.find(kFill);
  if (fill == std::string_view::npos) return std::nullopt;
  const size_t start = fill + kFill.size();
  const size_t end = tag.find('"', start);
  // Seven characters are '#' and six digits; "red" or "#fff" gives none.
  if (end == std::string_view::npos || end - start != 7) return std::nullopt;
  engine::Color color;
  if (!engine::Color::TryParseHtml(std::string(tag.substr(start, end - start)).c_str(), color)) return std::nullopt;
  return color;
}
