#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "platform/BoundedJson.h"

namespace platform {

namespace {

void Later(std::function<void()> fn) {
  // Without a running engine (tools, some tests) there is no later frame to wait for.
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().Post(std::move(fn));
  else
    fn();
}

template <class Json>
std::map<std::string, std::string, std::less<>> ValuesOf(const Json& object) {
  std::map<std::string, std::string, std::less<>> values;
  for (auto it = object.begin(); it != object.end(); ++it)
    values.emplace(it.key(), it->is_string() ? it->template get<std::string>() : it->dump());
  return values;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::map<std::string, std::string, std::less<>> values)
    : values_(std::move(values)) {}

std::unique_ptr<LocalRemoteConfig> LocalRemoteConfig::FromResource(std::string_view path) {
  if (!engine::Resources::Exists<engine::JsonAsset>(path)) {
    engine::Debug::Log("[RemoteConfig] No local values at '" + std::string(path) + "'; every key uses its default");
    return std::make_unique<LocalRemoteConfig>();
  }
  const engine::JsonAsset* asset = engine::Resources::Load<engine::JsonAsset>(path);
  if (!asset || !asset->json().is_object()) {
    engine::Debug::LogError("[RemoteConfig] Local values at '" + std::string(path) +
                            "' rejected: expected a JSON object of key to value");
    return std::make_unique<LocalRemoteConfig>();
  }
  return std::make_unique<LocalRemoteConfig>(ValuesOf(asset->json()));
}

std::unique_ptr<LocalRemoteConfig> LocalRemoteConfig::FromDataFolderOrResource() {
  const std::filesystem::path file = engine::Paths::DataDir() / kDataFileName;
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file, ec);
  if (ec || !std::filesystem::exists(status)) return FromResource();
  const char* problem = nullptr;
  std::optional<nlohmann::json> json;
  if (std::filesystem::is_symlink(status) || !std::filesystem::is_regular_file(status)) {
    problem = "not a regular file";
  } else if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
    problem = "too large";
  } else if (std::optional<std::string> text = engine::Paths::ReadFile(file); !text) {
    problem = "unreadable";
  } else if (json = bounded_json::Parse(*text); !json || !json->is_object()) {
    problem = "expected a JSON object of key to value";
  }
  if (problem) {
    engine::Debug::LogError(std::string("[RemoteConfig] ") + kDataFileName + " rejected: " + problem +
                            "; the shipped values are used");
    return FromResource();
  }
  engine::Debug::Log(std::string("[RemoteConfig] Values from the data folder's ") + kDataFileName);
  return std::make_unique<LocalRemoteConfig>(ValuesOf(*json));
}

void LocalRemoteConfig::Fetch(FetchCallback done) {
  Later([fetched = fetched_, done = std::move(done)] {
    *fetched = true;
    FetchResult result;
    result.lastFetchTimeUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    if (done) done(result);
  });
}

void LocalRemoteConfig::Activate(ActivateCallback done) {
  // The values are here already: activation is immediate.
  if (*fetched_) *active_ = true;
  if (done) done(*active_);
}

std::optional<std::string> LocalRemoteConfig::GetValue(std::string_view key) const {
  if (!*active_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
