#pragma once
// A clip as the animator sees it: a length, a loop flag, named events at times and an optional steady
// root motion. File "<path>.clip.json":
//   {"length": 0.8, "loop": false, "events": [{"time": 0.4, "name": "Hit", "string": "", "float": 0,
//    "int": 0}], "rootMotion": [0, 0, 1.5], "rootRotation": 0}
// rootMotion is in the object's local space per second of clip time; rootRotation is degrees per
// second about the up axis.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonMath.h"
#include "engine/core/Math.h"

namespace engine {

// Event names as small numbers, the same for every clip, so receivers compare numbers, not names. Known
// names keep their number; past kMaxAnimationEventNames a new name gets -1 (its receivers read the name).
constexpr int kMaxAnimationEventNames = 4096;
int AnimationEventId(std::string_view name);

struct AnimationEvent {
  float time = 0;  // seconds into the clip, within [0, length]
  std::string name;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  int id = -1;  // AnimationEventId(name), set with the name by FromJson; -1 is looked up at each delivery
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; 0 plays as an empty clip
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
  Vector3 rootMotion;
  float rootRotation = 0;

  bool hasRootMotion() const { return rootMotion != Vector3::zero() || rootRotation != 0.0f; }

  // Null (with `error` set) when the JSON is not a clip object.
  static std::unique_ptr<AnimationClip> FromJson(const Json& j, std::string_view name, std::string* error = nullptr);

  static std::vector<std::string> ResourceExtensions() { return {".clip.json"}; }
  static std::unique_ptr<AnimationClip> LoadResource(const std::filesystem::path& file, std::string_view gamePath);
};

}  // namespace engine
