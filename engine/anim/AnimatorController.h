#pragma once
// A state machine shared by many animators. File "<path>.controller.json":
//   {"parameters": [{"name": "Speed", "type": "Float"|"Int"|"Bool"|"Trigger", "default": 0}],
//    "defaultState": "Idle",
//    "clips": {"Idle": "Anim/Idle" | {inline clip}},            default clip per slot
//    "states": [{"name": "Idle", "speed": 1, "clip": ...},      a plain state plays the clip of the slot
//                                                               named like the state ("clip" sets it)
//               {"name": "WalkOrRun", "blend": {"parameter": "Speed",
//                 "motions": [{"motion": "Walk", "threshold": 0}, {"motion": "Run", "threshold": 3}]}}],
//    "transitions": [{"from": "Any"|"Idle", "to": "Hit", "duration": 0.1, "offset": 0,
//                     "exitTime": 0.9, "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "Hurt", "mode": "If"|"IfNot"|"Greater"|"Less"|
//                                     "Equals"|"NotEqual", "threshold": 0}]}]}
// Slots are what per-animator overrides replace: a plain state's slot is its name; a blend motion
// names a slot. Transition durations are seconds, offsets and exit times normalised.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/JsonMath.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = -1;
  float duration = 0;  // seconds
  float offset = 0;    // normalised start time in the destination
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  bool canTransitionToSelf = false;  // any-state transitions only
  std::vector<AnimatorCondition> conditions;
};

struct BlendMotion {
  std::string slot;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  float speed = 1;
  bool blend = false;       // a 1-D blend of `motions` by a float parameter
  int blendParameter = -1;  // -1: unknown, read as 0
  std::vector<BlendMotion> motions;  // sorted by threshold
  bool isBlend() const { return blend; }
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;
  // The controller's own clip for a slot, or null (an empty slot).
  const AnimationClip* DefaultClip(std::string_view slot) const;

  // Clip references given as paths load through Resources. Null (logged) when the JSON has no usable
  // states; bad entries are logged and skipped.
  static std::unique_ptr<AnimatorController> FromJson(const Json& j, std::string_view name);

  static std::vector<std::string> ResourceExtensions() { return {".controller.json"}; }
  static std::unique_ptr<AnimatorController> LoadResource(const std::filesystem::path& file, std::string_view gamePath);

 private:
  std::map<std::string, const AnimationClip*, std::less<>> clips_;
  std::vector<std::unique_ptr<AnimationClip>> ownedClips_;  // inline clips
};

}  // namespace engine
