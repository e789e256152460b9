/*
 * Loads an SVG file as raw text; a file that cannot be read or holds no svg opening tag logs an
 * error and gives null.
 */
#include "engine/fx/SvgAsset.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {

std::unique_ptr<SvgAsset> SvgAsset::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto bytes = Paths::ReadFile(file);
  if (!bytes || bytes->find("<svg") == std::string::npos) {
    Debug::LogError("[Render] '" + std::string(gamePath) + "' is not an SVG file");
    return nullptr;
  }
  return std::make_unique<SvgAsset>(std::move(*bytes));
}

}  // namespace engine
