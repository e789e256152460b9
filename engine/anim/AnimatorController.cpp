/*
 * Turns a JSON description into an AnimatorController whose parts refer to each other by index
 * instead of by name. LoadResource reads and parses the file, and FromJson then fills parameters,
 * clips, states, default state and transitions in that order, because states look up parameters
 * and transitions look up both. Entries that cannot be used are dropped and loading goes on; null
 * is returned when the file is not JSON or no usable state is left. The indexes are vector
 * positions, so reordering or erasing states or parameters afterwards would make them point at the
 * wrong entry.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/JsonRead.h"

namespace engine {

namespace {

void Warn(std::string_view controller, const std::string& what) {
  Debug::LogWarning("[Animator] controller '" + std::string(controller) + "': " + what);
}

// Matching is exact and case-sensitive; on failure the output keeps its old value, so callers must
// test the result.
bool ParseType(const std::string& s, AnimatorParameterType& t) {
  if (s == "Float") t = AnimatorParameterType::Float;
  else if (s == "Int") t = AnimatorParameterType::Int;
  else if (s == "Bool") t = AnimatorParameterType::Bool;
  else if (s == "Trigger") t = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

bool ParseMode(const std::string& s, AnimatorCondition::Mode& m) {
  using M = AnimatorCondition::Mode;
  if (s == "If") m = M::If;
  else if (s == "IfNot") m = M::IfNot;
  else if (s == "Greater") m = M::Greater;
  else if (s == "Less") m = M::Less;
  else if (s == "Equals") m = M::Equals;
  else if (s == "NotEqual") m = M::NotEqual;
  else return false;
  return true;
}

// A value of the wrong JSON type counts as missing: a speed written as the string "2" yields the
// fallback.
float Num(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// Linear search where the first match wins. The -1 for no match has the same value as
// AnimatorTransition::kAnyState, so a caller that stores the result as a transition source must
// tell the two apart.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// Null covers both a slot that was never listed and one whose clip failed to load, since FromJson
// stores the null pointer too.
const AnimationClip* AnimatorController::DefaultClip(std::string_view slot) const {
  auto it = clips_.find(slot);
  return it != clips_.end() ? it->second : nullptr;
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, std::string_view name) {
  if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    Debug::LogError("[Animator] controller '" + std::string(name) + "' has no states");
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>();
  c->name = std::string(name);

  // A clip reference: a resource path or an inline clip object.
  auto clipRef = [&](const Json& ref, const std::string& slot) -> const AnimationClip* {
    if (ref.is_string()) {
      const AnimationClip* clip = Resources::Load<AnimationClip>(ref.get<std::string>());
      if (!clip) Warn(name, "slot '" + slot + "' keeps no clip");
      return clip;
    }
    if (ref.is_object()) {
      std::string error;
      auto clip = AnimationClip::FromJson(ref, slot, &error);
      if (!clip) {
        Warn(name, "slot '" + slot + "': " + error);
        return nullptr;
      }
      // The controller owns inline clips while clips_ holds plain pointers. Each clip is its own
      // heap object, so those pointers stay valid when ownedClips_ grows.
      c->ownedClips_.push_back(std::move(clip));
      return c->ownedClips_.back().get();
    }
    if (!ref.is_null()) Warn(name, "slot '" + slot + "' has an unreadable clip reference");
    return nullptr;
  };

  if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
    for (const Json& p : *it) {
      AnimatorParameter param;
      // A missing type means Float, while an unrecognised one rejects the parameter.
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
          !ParseType(p.value("type", std::string("Float")), param.type)) {
        Warn(name, "a parameter without a name or with an unknown type is skipped");
        continue;
      }
      param.name = p["name"].get<std::string>();
      if (auto d = p.find("default"); d != p.end()) {
        if (d->is_boolean()) param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        else if (d->is_number()) param.defaultValue = d->get<float>();
      }
      // Int defaults lose their fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
      if (param.type == AnimatorParameterType::Int) param.defaultValue = static_cast<float>(static_cast<int>(param.defaultValue));
      c->parameters.push_back(std::move(param));
    }
  }

  if (auto it = j.find("clips"); it != j.end() && it->is_object())
    for (auto& [slot, ref] : it->items()) c->clips_[slot] = clipRef(ref, slot);

  for (const Json& s : j["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Warn(name, "a state without a name is skipped");
      continue;
    }
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    // Names identify states in transitions and as clip slots, so the first one wins. Skipping here
    // also leaves the duplicate's own clip unread.
    if (c->FindState(state.name) >= 0) {
      Warn(name, "duplicate state '" + state.name + "' is skipped");
      continue;
    }
    state.speed = Num(s, "speed", 1.0f);
    if (auto b = s.find("blend"); b != s.end() && b->is_object()) {
      state.blend = true;
      state.blendParameter = c->FindParameter(b->value("parameter", std::string()));
      if (state.blendParameter < 0)
        Warn(name, "blend state '" + state.name + "' names no known parameter; it blends as if it were 0");
      if (auto m = b->find("motions"); m != b->end() && m->is_array())
        for (const Json& mo : *m)
          if (mo.is_object() && mo.contains("motion") && mo["motion"].is_string())
            state.motions.push_back({mo["motion"].get<std::string>(), Num(mo, "threshold", 0.0f)});
      // Sorting comes before the cut to eight, so the motions with the lowest thresholds survive
      // whatever their order in the file. Equal thresholds keep file order.
      std::stable_sort(state.motions.begin(), state.motions.end(),
                       [](const BlendMotion& a, const BlendMotion& b2) { return a.threshold < b2.threshold; });
      if (state.motions.size() > 8) {
        Warn(name, "blend state '" + state.name + "' keeps its first 8 motions");
        state.motions.resize(8);
      }
    }
    // Runs after the clips table is read, so a state's own clip replaces the table's entry for
    // that slot, even with null. It also has to precede the move below, which gives away
    // state.name.
    if (auto clip = s.find("clip"); clip != s.end()) c->clips_[state.name] = clipRef(*clip, state.name);
    c->states.push_back(std::move(state));
  }
  if (c->states.empty()) {
    Debug::LogError("[Animator] controller '" + std::string(name) + "' has no usable states");
    return nullptr;
  }

  if (auto d = j.find("defaultState"); d != j.end() && d->is_string()) {
    int idx = c->FindState(d->get<std::string>());
    if (idx < 0) Warn(name, "default state '" + d->get<std::string>() + "' is unknown; using the first state");
    // Turns -1 into 0, a valid index because at least one state exists.
    c->defaultState = std::max(idx, 0);
  }

  if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
    for (const Json& t : *it) {
      if (!t.is_object()) continue;
      AnimatorTransition tr;
      std::string from = t.value("from", std::string("Any"));
      tr.from = from == "Any" ? AnimatorTransition::kAnyState : c->FindState(from);
      tr.to = c->FindState(t.value("to", std::string()));
      // tr.from is -1 both for any state and for an unknown name, so the text decides: "Any"
      // passes, a misspelt "Idel" is rejected.
      if (tr.to < 0 || (from != "Any" && tr.from < 0)) {
        Warn(name, "a transition from '" + from + "' to '" + t.value("to", std::string()) + "' names an unknown state");
        continue;
      }
      tr.duration = std::max(0.0f, Num(t, "duration", 0.0f));
      tr.offset = Num(t, "offset", 0.0f);
      if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) {
        tr.hasExitTime = true;
        tr.exitTime = e->get<float>();
      }
      tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
      bool ok = true;
      if (auto conds = t.find("conditions"); conds != t.end() && conds->is_array()) {
        for (const Json& cj : *conds) {
          AnimatorCondition cond;
          cond.parameter = cj.is_object() ? c->FindParameter(cj.value("parameter", std::string())) : -1;
          // An entry that is not an object already has parameter -1, so the test stops before
          // cj.value, which needs an object. One bad condition drops the whole transition instead
          // of leaving it with fewer conditions.
          if (cond.parameter < 0 || !ParseMode(cj.value("mode", std::string("If")), cond.mode)) {
            ok = false;
            break;
          }
          cond.threshold = Num(cj, "threshold", 0.0f);
          tr.conditions.push_back(cond);
        }
      }
      if (!ok) {
        Warn(name, "a transition to '" + c->states[static_cast<size_t>(tr.to)].name + "' has a bad condition");
        continue;
      }
      if (!tr.hasExitTime && tr.conditions.empty()) {
        Warn(name, "a transition to '" + c->states[static_cast<size_t>(tr.to)].name + "' has neither conditions nor exit time");
        continue;
      }
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

std::unique_ptr<AnimatorController> AnimatorController::LoadResource(const std::filesystem::path& file,
                                                                     std::string_view gamePath) {
  auto bytes = Paths::ReadFile(file);
  Json j = bytes ? ParseJson<Json>(*bytes) : Json();
  // Valid JSON of the wrong shape, such as a bare array, passes this test and is refused by
  // FromJson.
  if (!bytes || j.is_discarded()) {
    Debug::LogError("[Animator] controller '" + std::string(gamePath) + "' is not readable JSON");
    return nullptr;
  }
  return FromJson(j, gamePath);
}

}  // namespace engine
