#pragma once
// A curve of keys with Hermite tangents, evaluated by time and held constant beyond its ends.
// JSON: {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, a bare list of keys, keys as
// [time, value] or [time, value, inTangent, outTangent], or a number for a constant curve.
#include <memory>
#include <vector>

#include "engine/core/JsonMath.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
  float outTangent = 0;  // slope leaving the key; infinite makes the segment after it a step
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // A straight line between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 without keys; the first/last value before/after the keys.
  float Evaluate(float time) const;

  // Inserted in time order; -1 (and no change) when a key already sits at that time.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const;
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return keys_ ? static_cast<int>(keys_->size()) : 0; }

  bool operator==(const AnimationCurve& o) const { return keys() == o.keys(); }

 private:
  // Sorted by time; null when there are none. Copies share the keys until one of them is edited: the
  // copies of a pooled template evaluate the same few keys, which then stay in the cache.
  std::shared_ptr<const std::vector<Keyframe>> keys_;
};

void to_json(Json& j, const AnimationCurve& c);
void from_json(const Json& j, AnimationCurve& c);

}  // namespace engine
