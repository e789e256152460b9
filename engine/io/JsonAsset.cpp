#include "engine/io/JsonAsset.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {

JsonAsset::JsonAsset(std::string name, nlohmann::json json) : name_(std::move(name)), json_(std::move(json)) {}

std::span<const std::string_view> JsonAsset::ResourceExtensions() {
  static constexpr std::string_view kExtensions[] = {".json"};
  return kExtensions;
}

std::unique_ptr<JsonAsset> JsonAsset::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto content = Paths::ReadFile(file);
  if (!content) {
    Debug::LogError("cannot read resource '" + std::string(gamePath) + "' from " + file.string());
    return nullptr;
  }
  try {
    return std::make_unique<JsonAsset>(file.stem().string(), nlohmann::json::parse(*content));
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("invalid JSON in resource '" + std::string(gamePath) + "': " + e.what());
    return nullptr;
  }
}

}  // namespace engine
