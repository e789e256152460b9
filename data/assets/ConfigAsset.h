#pragma once
// Base of the configuration assets: a JSON file under the resources, loaded by engine::Resources as
// Derived and named after the file's base name ("StageScenario_07_normal"). Derived declares
// `void ReadFields(AssetReader&)` (private, with this base as a friend). A file that is not JSON or
// breaks the schema is rejected: one "[Data]" error naming the asset and the faulty member, and no
// asset, the same as a missing file; it never throws.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/JsonRead.h"

template <class Derived>
class ConfigAsset {
 public:
  const std::string& Name() const { return name_; }

  static std::span<const std::string_view> ResourceExtensions() {
    static constexpr std::string_view kExtensions[] = {".json"};
    return kExtensions;
  }

  static std::unique_ptr<Derived> LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
    const std::string name = file.stem().string();
    auto text = engine::Paths::ReadFile(file);
    if (!text) {
      engine::Debug::LogError("[Data] Config asset '" + std::string(gamePath) + "' cannot be read");
      return nullptr;
    }
    std::string error;
    nlohmann::json json = engine::ParseJson(*text, &error);
    if (json.is_discarded()) {
      engine::Debug::LogError("[Data] Config asset '" + std::string(gamePath) + "' rejected: " + error);
      return nullptr;
    }
    return Parse(json, name, gamePath);
  }

  // The asset held by `json`, or null after the logged error.
  static std::unique_ptr<Derived> FromJson(const nlohmann::json& json, std::string name) {
    return Parse(json, name, name);
  }

 protected:
  ConfigAsset() = default;

 private:
  static std::unique_ptr<Derived> Parse(const nlohmann::json& json, const std::string& name, std::string_view where) {
    auto asset = std::make_unique<Derived>();
    asset->name_ = name;
    try {
      AssetReader reader(json, "");
      asset->ReadFields(reader);
      reader.Finish();
    } catch (const AssetSchemaError& e) {
      engine::Debug::LogError("[Data] Config asset '" + std::string(where) + "' rejected: " + e.what());
      return nullptr;
    }
    return asset;
  }

  std::string name_;
};
