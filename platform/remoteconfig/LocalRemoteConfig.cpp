#include "platform/remoteconfig/LocalRemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Resources.h"

namespace platform {

LocalRemoteConfig::LocalRemoteConfig(std::map<std::string, std::string, std::less<>> values)
    : values_(std::move(values)) {}

std::unique_ptr<LocalRemoteConfig> LocalRemoteConfig::FromResource(std::string_view path) {
  std::map<std::string, std::string, std::less<>> values;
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
  for (auto it = asset->json().begin(); it != asset->json().end(); ++it)
    values.emplace(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
  return std::make_unique<LocalRemoteConfig>(std::move(values));
}

void LocalRemoteConfig::FetchAndActivate(FetchCallback done) {
  auto finish = [active = active_, done = std::move(done)] {
    *active = true;
    if (done) done(true);
  };
  // Without a running engine (tools, some tests) there is no later frame to wait for.
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().Post(std::move(finish));
  else
    finish();
}

std::optional<std::string> LocalRemoteConfig::GetValue(std::string_view key) const {
  if (!*active_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
