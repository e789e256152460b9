/*
 * Implements a curve as time-sorted keys with cubic Hermite segments between them, plus its JSON
 * form. The keys sit in a shared immutable vector; edits change a copy and swap the pointer, so
 * another holder of the old vector sees no change. An empty curve is a null pointer, not an empty
 * vector, which lets Evaluate use front() and back() after one null check. Evaluate also relies on
 * the times being sorted and distinct, which SetKeys and AddKey ensure.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  // Zero tangents flatten both ends: from 0 to 10 over one second, a quarter of the way gives
  // 1.5625 and the middle gives 5.
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

const std::vector<Keyframe>& AnimationCurve::keys() const {
  static const std::vector<Keyframe> kNone;
  return keys_ ? *keys_ : kNone;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Stability decides which duplicate survives below: unique keeps the first of each equal run,
  // which is then the earliest in the input.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // One key per time: the first given wins.
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  if (keys.empty()) {
    keys_.reset();
  } else {
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
  }
}

int AnimationCurve::AddKey(Keyframe key) {
  const std::vector<Keyframe>& old = keys();
  auto it = std::lower_bound(old.begin(), old.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  // An occupied time is refused and the curve stays as it was. Otherwise the result is the sorted
  // position: adding 1.5 to keys at 0, 1 and 2 returns 2.
  if (it != old.end() && it->time == key.time) return -1;
  const auto index = it - old.begin();
  std::vector<Keyframe> edited = old;
  edited.insert(edited.begin() + index, key);
  keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(edited));
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  std::vector<Keyframe> edited = *keys_;
  edited.erase(edited.begin() + index);
  if (edited.empty()) {
    // Back to the null pointer, since Evaluate would otherwise call front() on an empty vector.
    keys_.reset();
  } else {
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(edited));
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (!keys_) return 0.0f;
  const std::vector<Keyframe>& keys = *keys_;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The time now lies strictly between the end keys, so the search finds a key that has another
  // before it.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  // An infinite tangent on either side makes the segment a step that holds k0's value until k1's
  // time.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, so dt scales them to the 0..1 range of s. Linear from (0, 0) to
  // (2, 10) has slope 5: at time 1, s is 0.5 and the four terms are 0, 1.25, 5 and -1.25, which
  // sum to 5.
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * k0.outTangent * dt + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * k1.inTangent * dt;
}

void to_json(Json& j, const AnimationCurve& c) {
  Json keys = Json::array();
  for (const Keyframe& k : c.keys()) {
    // JSON has no number for infinity, so infinite tangents are written as text, which Number
    // reads back.
    auto num = [](float f) { return std::isinf(f) ? Json(f > 0 ? "inf" : "-inf") : Json(JsonFloat(f)); };
    keys.push_back({{"time", JsonFloat(k.time)}, {"value", JsonFloat(k.value)}, {"inTangent", num(k.inTangent)},
                    {"outTangent", num(k.outTangent)}});
  }
  j = Json{{"keys", keys}};
}

namespace {
float Number(const Json& j, float fallback) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "inf" || s == "Infinity") return INFINITY;
    if (s == "-inf" || s == "-Infinity") return -INFINITY;
  }
  return fallback;
}

bool ReadKey(const Json& j, Keyframe& k) {
  if (j.is_array() && j.size() >= 2) {
    // The array form is time, value, in tangent, out tangent; the tangents may be left out, so [1,
    // 5] gets 0 for both.
    k = {Number(j[0], 0), Number(j[1], 0), j.size() > 2 ? Number(j[2], 0) : 0.0f, j.size() > 3 ? Number(j[3], 0) : 0.0f};
    return true;
  }
  if (j.is_object()) {
    k = {Number(j.value("time", Json(0)), 0), Number(j.value("value", Json(0)), 0),
         Number(j.value("inTangent", Json(0)), 0), Number(j.value("outTangent", Json(0)), 0)};
    return true;
  }
  return false;
}
}  // namespace

void from_json(const Json& j, AnimationCurve& c) {
  if (j.is_number()) {
    // The end values hold outside the keys, so a bare number gives that value at any time, not
    // just within 0..1.
    c = AnimationCurve::Constant(0.0f, 1.0f, j.get<float>());
    return;
  }
  const Json* list = &j;
  if (j.is_object() && j.contains("keys")) list = &j["keys"];
  std::vector<Keyframe> keys;
  if (list->is_array()) {
    for (const Json& e : *list) {
      Keyframe k;
      if (ReadKey(e, k)) keys.push_back(k);
    }
  }
  // Input without a readable key leaves the curve empty, and it then evaluates to 0.
  c.SetKeys(std::move(keys));
}

}  // namespace engine
