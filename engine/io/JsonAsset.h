#pragma once
// A ".json" content file, parsed once when loaded.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class JsonAsset {
 public:
  JsonAsset(std::string name, nlohmann::json json);

  const std::string& name() const { return name_; }
  const nlohmann::json& json() const { return json_; }

  static std::span<const std::string_view> ResourceExtensions();
  // Logs and returns nullptr when the file is not valid JSON.
  static std::unique_ptr<JsonAsset> LoadResource(const std::filesystem::path& file, std::string_view gamePath);

 private:
  std::string name_;
  nlohmann::json json_;
};

}  // namespace engine
