/*
 * Loads a resource by reading the file, parsing its text and wrapping the value with a name. A
 * failed read or parse is logged under the game path and gives nullptr.
 */
#include "engine/io/JsonAsset.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/JsonRead.h"

namespace engine {

JsonAsset::JsonAsset(std::string name, nlohmann::json json) : name_(std::move(name)), json_(std::move(json)) {}

std::span<const std::string_view> JsonAsset::ResourceExtensions() {
  // Static, so the returned span stays valid after the call.
  static constexpr std::string_view kExtensions[] = {".json"};
  return kExtensions;
}

std::unique_ptr<JsonAsset> JsonAsset::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto content = Paths::ReadFile(file);
  if (!content) {
    Debug::LogError("cannot read resource '" + std::string(gamePath) + "' from " + file.string());
    return nullptr;
  }
  std::string error;
  nlohmann::json j = ParseJson(*content, &error);
  if (j.is_discarded()) {
    Debug::LogError("invalid JSON in resource '" + std::string(gamePath) + "': " + error);
    return nullptr;
  }
  // The name is the file name without folder or extension: "maps/first.json" gives "first".
  return std::make_unique<JsonAsset>(file.stem().string(), std::move(j));
}

}  // namespace engine
