/*
 * Turns clip JSON into AnimationClip objects and gives event names shared numbers. LoadResource
 * reads and parses the file, then hands the JSON to FromJson, which fills the clip and numbers its
 * events through AnimationEventId. Unreadable files and non-object JSON yield null, while an event
 * without a name is only skipped with a warning.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/JsonRead.h"

namespace engine {

namespace {
// A missing key and a value of another type both give the fallback, so a mistyped number does not
// stop the clip from loading.
float Num(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

int AnimationEventId(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  if (ids.size() >= static_cast<size_t>(kMaxAnimationEventNames)) return -1;
  // The next number is the count so far, so numbers run from 0 without gaps, up to 4095 under the
  // limit of 4096.
  const int id = static_cast<int>(ids.size());
  ids.emplace(std::string(name), id);
  return id;
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, std::string_view name, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = "a clip must be a JSON object";
    return nullptr;
  }
  auto clip = std::make_unique<AnimationClip>();
  clip->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string(name);
  // Must be set before the events are read, because their times are clamped to it; a negative
  // length becomes 0.
  clip->length = std::max(0.0f, Num(j, "length", 0.0f));
  clip->loop = j.value("loop", false);
  if (auto it = j.find("rootMotion"); it != j.end() && it->is_array()) clip->rootMotion = it->get<Vector3>();
  clip->rootRotation = Num(j, "rootRotation", 0.0f);
  if (auto it = j.find("events"); it != j.end() && it->is_array()) {
    for (const Json& e : *it) {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
        Debug::LogWarning("[Animator] clip '" + clip->name + "': an event without a name is skipped");
        continue;
      }
      AnimationEvent ev;
      // With length 0.8, a time of 1.2 becomes 0.8 and a time of -1 becomes 0.
      ev.time = Mathf::Clamp(Num(e, "time", 0.0f), 0.0f, clip->length);
      ev.name = e["name"].get<std::string>();
      ev.id = AnimationEventId(ev.name);
      ev.stringParameter = Str(e, "string");
      ev.floatParameter = Num(e, "float", 0.0f);
      ev.intParameter = static_cast<int>(Num(e, "int", 0.0f));
      clip->events.push_back(std::move(ev));
    }
    // The sort is stable, so events at the same time keep their order from the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

std::unique_ptr<AnimationClip> AnimationClip::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto bytes = Paths::ReadFile(file);
  Json j = bytes ? ParseJson<Json>(*bytes) : Json();
  // A failed read leaves j null rather than discarded, so bytes is tested as well to report it as
  // unreadable.
  if (!bytes || j.is_discarded()) {
    Debug::LogError("[Animator] clip '" + std::string(gamePath) + "' is not readable JSON");
    return nullptr;
  }
  std::string error;
  std::string name = std::filesystem::path(std::string(gamePath)).filename().string();
  auto clip = FromJson(j, name, &error);
  if (!clip) Debug::LogError("[Animator] clip '" + std::string(gamePath) + "': " + error);
  return clip;
}

}  // namespace engine
