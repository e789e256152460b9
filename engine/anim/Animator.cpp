/*
 * Steps animators through a controller's states and hands the resulting clip events and root
 * motion to receivers on the same object. A system walks the enabled animators once a frame. Each
 * step applies the pending request, looks for one transition, advances the current state and, in a
 * fade, the previous one, sorts the crossed events and then delivers them. Clips are resolved once
 * into a slot table that animators with equal contents share, and it is dropped when the
 * controller or an override changes. Callbacks may replay, fade, disable or destroy the animator,
 * so state is checked again around delivery.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

// Steps every enabled animator of the engine, in the order they were enabled.
class AnimatorSystem : public EngineSystem {
 public:
  // The search for a duplicate keeps an animator that is added twice from being stepped twice a
  // frame. One that is disabled and enabled again during a tick finds its old entry nulled, so it
  // goes to the end and waits for the next frame.
  void Add(Animator* a) {
    for (auto& h : list_)
      if (h == a) return;
    list_.emplace_back(a);
  }
  void Remove(Animator* a) {
    for (auto& h : list_)
      if (h == a) h = nullptr;  // compacted at the next tick: removal during a tick is safe
  }
  // Walks by index up to a count taken beforehand, because a step can run callbacks that enable
  // animators, and Add may then reallocate list_. Entries nulled by Remove meanwhile are skipped
  // by the Get() tests.
  void Tick() override {
    std::erase_if(list_, [](const Handle<Animator>& h) { return !h; });
    const double dt = Time::deltaTime();
    // Animators enabled during the walk start next frame.
    const size_t n = list_.size();
    // A step's waits are on its first receiver and what that receiver's callbacks read: ask for them a
    // few animators early, each stage reading only what the one before asked for.
    for (size_t i = 0; i < n; ++i) {
      // The stages overlap across the walk: the animator at index 10 has its receiver handles
      // requested at i = 7, its receiver's hint fields at i = 8 and the hinted addresses at i = 9,
      // then steps at i = 10.
      if (i + 3 < n)
        if (const Animator* a3 = list_[i + 3].Get()) __builtin_prefetch(&a3->receivers_[0]);
      if (i + 2 < n)
        if (const Animator* a2 = list_[i + 2].Get(); a2 && a2->receiverCount_ > 0)
          if (const AnimationEventReceiver* r = a2->receivers_[0].Get()) r->PrefetchHints();
      if (i + 1 < n)
        if (const Animator* a1 = list_[i + 1].Get(); a1 && a1->receiverCount_ > 0)
          if (const AnimationEventReceiver* r = a1->receivers_[0].Get()) r->PrefetchStepHints();
      if (Animator* a = list_[i].Get(); a && a->isActiveAndEnabled()) a->Step(dt);
    }
  }

 private:
  std::vector<Handle<Animator>> list_;
};

ENGINE_REGISTER_SYSTEM(AnimatorSystem, FramePhase::Animators);

namespace {
// A tiny clip looped by a huge step must not flood the frame with events.
constexpr int kMaxEventsPerStep = 1024;
}  // namespace

void Animator::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("controller", controllerPath);
  v("speed", speed);
}

// A controller that is already set, for example one carried over by the copy constructor, wins
// over the path.
void Animator::Awake() {
  if (!controller_ && !controllerPath.empty()) SetController(std::string_view(controllerPath));
}

void Animator::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().System<AnimatorSystem>().Add(this);
  Rebind();
}

void Animator::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().System<AnimatorSystem>().Remove(this);
}

// The slots are dropped even when the same pointer is set again, since EnsureSlots compares only
// pointers and would otherwise keep the old table.
void Animator::SetController(const AnimatorController* controller) {
  controller_ = controller;
  DropSlots();
  Rebind();
}

// A failed load still replaces the controller, with null: the animator then has no states or
// parameters, and Step returns at once until another controller is set.
bool Animator::SetController(std::string_view path) {
  controllerPath = std::string(path);
  const AnimatorController* c = Resources::Load<AnimatorController>(path);
  SetController(c);
  return c != nullptr;
}

// Counts from 1, so 0 is never handed out as a binding.
uint64_t Animator::NextBinding() {
  static uint64_t next = 0;
  return ++next;
}

// The new binding number makes each AnimatorParameterId look its index up again, which is needed
// because values_ is refilled from a controller that may order its parameters differently.
// Triggers start unset whatever their default says. Without a controller the state stays -1 and
// values_ stays empty.
void Animator::Rebind() {
  values_.clear();
  binding_ = NextBinding();
  current_ = previous_ = Instance{};
  fading_ = false;
  fadeDelivered_[0].clear();
  fadeDelivered_[1].clear();
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
  current_.state = controller_->defaultState;
}

const AnimatorState* Animator::StateAt(int index) const {
  if (!controller_ || index < 0 || index >= static_cast<int>(controller_->states.size())) return nullptr;
  return &controller_->states[static_cast<size_t>(index)];
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state) >= 0; }

// The name is resolved now but the jump waits for ApplyPending. There is one pending slot, so a
// later Play or CrossFadeInFixedTime before the next step replaces this request.
void Animator::Play(std::string_view state, float normalizedTime) {
  int idx = controller_ ? controller_->FindState(state) : -1;
  if (idx < 0) {
    Debug::LogWarning("[Animator] '" + name() + "': state '" + std::string(state) + "' could not be found");
    return;
  }
  pending_ = Pending{idx, false, 0.0f, 0.0, normalizedTime};
  hasPending_ = true;
}

// The offset is stored in seconds and converted only when applied, because the length of the state
// depends on the overrides and blend parameters in force at that moment.
void Animator::CrossFadeInFixedTime(std::string_view state, float duration, float fixedTimeOffset) {
  int idx = controller_ ? controller_->FindState(state) : -1;
  if (idx < 0) {
    Debug::LogWarning("[Animator] '" + name() + "': state '" + std::string(state) + "' could not be found");
    return;
  }
  pending_ = Pending{idx, true, duration, fixedTimeOffset, 0.0};
  hasPending_ = true;
}

void Animator::Update(double deltaTime) { Step(deltaTime); }

// The second bound check is against values_, the array that the callers index with the result.
// They treat -1 as "do nothing" or "read as zero".
int Animator::Param(std::string_view name, const char* op) const {
  int idx = controller_ ? controller_->FindParameter(name) : -1;
  if (idx < 0 || idx >= static_cast<int>(values_.size())) {
    Debug::LogWarning("[Animator] '" + this->name() + "': " + op + " of unknown parameter '" + std::string(name) + "'");
    return -1;
  }
  return idx;
}

// Caches the index inside the id, together with the binding it was resolved under. A failed lookup
// is cached too, so an unknown name is searched and logged once per binding and not on every call.
// An id used in turn on two animators resolves again at each switch.
int Animator::Param(const AnimatorParameterId& id, const char* op) const {
  if (id.binding_ != binding_) {
    id.index_ = Param(std::string_view(id.name_), op);
    id.binding_ = binding_;
  }
  return id.index_;
}

void Animator::SetFloat(const AnimatorParameterId& id, float value) {
  if (int i = Param(id, "SetFloat"); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(const AnimatorParameterId& id) const {
  int i = Param(id, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetFloat(std::string_view n, float value) {
  if (int i = Param(n, "SetFloat"); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view n) const {
  int i = Param(n, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
// Parameters of every type share one float array, so integers are held exactly up to 16777216 in
// magnitude.
void Animator::SetInteger(std::string_view n, int value) {
  if (int i = Param(n, "SetInteger"); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view n) const {
  int i = Param(n, "GetInteger");
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
void Animator::SetBool(std::string_view n, bool value) {
  if (int i = Param(n, "SetBool"); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = Param(n, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
// The value stays 1 until a transition that lists this trigger fires, ResetTrigger is called or
// the animator rebinds; a step in which nothing fires does not clear it.
void Animator::SetTrigger(std::string_view n) {
  if (int i = Param(n, "SetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = Param(n, "ResetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}

// The table holds resolved clip pointers, so each change to overrides_ must drop it or playback
// would go on with the old clip. The rebuild happens at the next lookup, so several overrides set
// in a row cost one rebuild.
void Animator::SetOverride(std::string_view slot, const AnimationClip* clip) {
  overrides_.insert_or_assign(std::string(slot), clip);
  DropSlots();
}
void Animator::RemoveOverride(std::string_view slot) {
  if (auto it = overrides_.find(slot); it != overrides_.end()) overrides_.erase(it);
  DropSlots();
}
void Animator::ClearOverrides() {
  overrides_.clear();
  DropSlots();
}

// Needs a controller. Appends one entry per state in the controller's order, so a state index is
// also a slot index, and packs the motions of all blends into one array. For example, a first
// blend of 3 motions takes blendClips 0 to 2 and the next blend starts at 3. If 2 of those 3 have
// a clip with length, the timing is 0 and the weights must be evaluated to know whether the state
// is timed.
void Animator::BuildSlots() const {
  // Built in a scratch table that keeps its room, then shared: a rebuild allocates only for a new kind.
  static SlotTable built;
  built.blendClips.clear();
  built.slots.clear();
  const auto hasLength = [](const AnimationClip* c) { return c && c->length > 0.0f; };
  for (const AnimatorState& st : controller_->states) {
    const uint32_t start = static_cast<uint32_t>(built.blendClips.size());
    const AnimationClip* own = GetClip(st.name);
    if (!st.isBlend()) {
      built.slots.push_back({own, start, hasLength(own) ? kTimedAlways : kTimedNever, 0});
    } else {
      // Only the first kMaxMotions motions play; some weight always lands on one of them (a number
      // parameter given).
      const size_t n = std::min(st.motions.size(), static_cast<size_t>(kMaxMotions));
      size_t timed = 0;
      for (size_t i = 0; i < n; ++i) {
        built.blendClips.push_back(GetClip(st.motions[i].slot));
        timed += hasLength(built.blendClips.back()) ? 1 : 0;
      }
      built.slots.push_back({own, start, timed == 0 ? kTimedNever : timed == n ? kTimedAlways : uint8_t{0},
                             static_cast<uint8_t>(n)});
    }
  }
  table_ = ShareSlots(built);
  slotsFor_ = controller_;
}

// Compares by content, so two animators get the same table only if every slot resolves to the same
// clip pointers. The list holds weak pointers, so it keeps no table alive.
std::shared_ptr<const Animator::SlotTable> Animator::ShareSlots(const SlotTable& built) {
  // The tables in use; one whose animators are all gone is forgotten when met.
  static std::vector<std::weak_ptr<const SlotTable>> known;
  for (size_t i = 0; i < known.size();) {
    std::shared_ptr<const SlotTable> t = known[i].lock();
    if (!t) {
      // The last entry takes the place of the dead one, and i is not advanced because the moved
      // entry has yet to be checked.
      known[i] = std::move(known.back());
      known.pop_back();
      continue;
    }
    if (*t == built) return t;
    ++i;
  }
  // A copy is needed since the scratch table is cleared and refilled by the next build.
  auto made = std::make_shared<const SlotTable>(built);
  known.emplace_back(made);
  return made;
}

// The instance must hold a valid state index. Gives the same answer as testing the length from
// Evaluate, but skips the weighing when all of a blend's motions, or none of them, have a length.
bool Animator::Timed(const Instance& inst) const {
  const int state = inst.state;
  const uint8_t timing = SlotsOf(inst).timing;
  if (timing == kTimedNever) return false;
  if (timing == kTimedAlways) {
    const AnimatorState& st = controller_->states[static_cast<size_t>(state)];
    if (!st.isBlend()) return true;
    const int p = st.blendParameter;
    const float v = p >= 0 && p < static_cast<int>(values_.size()) ? values_[static_cast<size_t>(p)] : 0.0f;
    if (!std::isnan(v)) return true;  // a NaN parameter weighs nothing
  }
  return Evaluate(state, &inst).length > 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  const AnimatorState* st = StateAt(current_.state);
  return st ? st->name : kNone;
}

const AnimationClip* Animator::GetClip(std::string_view slot) const {
  // An override found with a null clip is returned as null and does not fall back to the
  // controller; that is how a slot is emptied.
  if (auto it = overrides_.find(slot); it != overrides_.end()) return it->second;
  return controller_ ? controller_->DefaultClip(slot) : nullptr;
}

// Returns the clips a state plays now, with weights that add up to 1 and the weighted length of a
// cycle. No state, no usable clip or a NaN blend parameter gives a count and length of 0, which
// callers treat as a state already played. Pass the instance when there is one, so its cached slot
// entry is used.
Animator::Playback Animator::Evaluate(int stateIndex, const Instance* inst) const {
  Playback pb;
  const AnimatorState* st = StateAt(stateIndex);
  if (!st) return pb;
  const StateSlots& slots = inst ? SlotsOf(*inst) : SlotsOf(stateIndex);
  if (!st->isBlend()) {
    const AnimationClip* clip = slots.clip;
    if (clip && clip->length > 0.0f) {
      pb.motions[pb.count++] = {clip, 1.0f};
      pb.length = clip->length;
      pb.loop = clip->loop;
      pb.eventClip = clip;
    }
    return pb;
  }
  const auto& ms = st->motions;
  if (ms.empty()) return pb;
  const float v = st->blendParameter >= 0 && st->blendParameter < static_cast<int>(values_.size())
                      ? values_[static_cast<size_t>(st->blendParameter)]
                      : 0.0f;
  const size_t n = std::min(ms.size(), static_cast<size_t>(kMaxMotions));
  float w[kMaxMotions] = {};
  if (v <= ms.front().threshold) {
    w[0] = 1.0f;
  } else if (v >= ms[n - 1].threshold) {
    w[n - 1] = 1.0f;
  } else {
    // Motion thresholds are expected in ascending order. With thresholds 0, 2 and 6 and a value of
    // 3, the second pair matches: weights (6 - 3) / 4 = 0.75 and 0.25. Two equal thresholds form
    // an empty interval that no value enters, so b - a is never zero in the division.
    for (size_t i = 0; i + 1 < n; ++i) {
      float a = ms[i].threshold, b = ms[i + 1].threshold;
      if (v >= a && v < b) {
        w[i] = (b - v) / (b - a);
        w[i + 1] = 1.0f - w[i];
        break;
      }
    }
  }
  float total = 0.0f, heaviest = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    if (w[i] <= 0.0f) continue;
    const AnimationClip* clip = BlendClip(slots, i);
    if (!clip || clip->length <= 0.0f) continue;  // an empty motion gives its weight away
    pb.motions[pb.count++] = {clip, w[i]};
    total += w[i];
    // The strict comparison gives a tie to the earlier motion, so at equal weights the events and
    // the loop flag come from the lower threshold.
    if (w[i] > heaviest) {
      heaviest = w[i];
      pb.eventClip = clip;
      pb.loop = clip->loop;
    }
  }
  if (total <= 0.0f) {
    pb.count = 0;
    pb.loop = false;
    pb.eventClip = nullptr;
    return pb;
  }
  // Scales the remaining weights back to a sum of 1. With weights 0.75 and 0.25 on clips of 1 s
  // and 2 s the length is 1.25 s; if the second clip were empty, the first would take weight 1 and
  // the length would be 1 s.
  for (int i = 0; i < pb.count; ++i) {
    pb.motions[i].weight /= total;
    pb.length += pb.motions[i].weight * pb.motions[i].clip->length;
  }
  return pb;
}

// All conditions must hold, and a transition with neither conditions nor an exit time passes at
// once. A parameter index out of range fails the transition, which lets EvaluateTransitions index
// the parameters without checking again.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
    float v = values_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v != 0.0f; break;
      case AnimatorCondition::Mode::IfNot: ok = v == 0.0f; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  if (t.hasExitTime) {
    Playback pb = Evaluate(current_.state, &current_);
    // An empty state counts as played, so exit times up to 1 pass immediately. For a looping state
    // an exit time below 1 is tested within the current loop: at time 2.75 an exit time of 0.5
    // compares 0.75. An exit time of 1 or more is tested against the total, so 1.5 compares 2.75.
    double n = pb.length > 0 ? current_.time : std::max(current_.time, 1.0);
    if (pb.loop && t.exitTime < 1.0f) n -= std::floor(n);
    if (n < t.exitTime) return false;
  }
  return true;
}

// Takes at most one transition per call and none during a fade. The first pass tries the any-state
// transitions and the second those leaving the current state; within a pass the controller's order
// decides.
void Animator::EvaluateTransitions() {
  if (!controller_ || fading_ || current_.state < 0) return;
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions) {
      const bool any = t.from == AnimatorTransition::kAnyState;
      if (pass == 0 ? !any : t.from != current_.state) continue;
      if (any && t.to == current_.state && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      // Consumes only the triggers listed by the transition that fires, so triggers meant for
      // others stay set.
      for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(c.parameter)] = 0.0f;
      StartFade(t.to, t.duration, t.offset, any);
      return;
    }
  }
}

void Animator::Jump(int state, double normalizedTime) {
  current_ = Instance{state, std::max(0.0, normalizedTime), true};
  previous_ = Instance{};
  fading_ = false;
  fadeDelivered_[0].clear();
  fadeDelivered_[1].clear();
}

// The outgoing state keeps its time and goes on playing as previous_. Starting a fade during
// another discards the older outgoing state. The serial number lets Step tell this fade from one
// that was running when its step began.
void Animator::StartFade(int state, float duration, double normalizedTime, bool fromAny) {
  if (duration <= 0.0f || current_.state < 0) {
    Jump(state, normalizedTime);
    return;
  }
  previous_ = current_;
  current_ = Instance{state, std::max(0.0, normalizedTime), true};
  fading_ = true;
  fadeFromAny_ = fromAny;
  fadeElapsed_ = 0.0;
  fadeDuration_ = duration;
  ++fadeSerial_;
  fadeDelivered_[0].clear();
  fadeDelivered_[1].clear();
}

// Turns the offset in seconds into normalised time: 0.5 s into a state of 2 s starts at 0.25. A
// state without length starts at 0. This runs before EvaluateTransitions, so transitions are
// tested from the requested state.
void Animator::ApplyPending() {
  if (!hasPending_) return;
  hasPending_ = false;
  if (pending_.crossFade) {
    double length = Evaluate(pending_.state).length;
    StartFade(pending_.state, pending_.duration, length > 0 ? pending_.offsetSeconds / length : 0.0, false);
  } else {
    Jump(pending_.state, pending_.normalizedTime);
  }
}

// Moves one state forward and collects the events it crosses and its share of root motion. The
// weight scales only the root motion; events are collected at any weight, even 0. An instance that
// was just started also includes an event lying exactly on its start time.
void Animator::Advance(Instance& inst, double scaledDelta, int role, float weight, std::vector<Fired>& fired,
                       Vector3& rootMotion, float& rootTurn) {
  const bool inclusive = inst.fresh;
  inst.fresh = false;
  const AnimatorState* st = StateAt(inst.state);
  if (!st) return;
  const double d = scaledDelta * std::max(0.0f, st->speed);
  Playback pb = Evaluate(inst.state, &inst);
  if (pb.length <= 0.0) {
    inst.time = std::max(inst.time, 1.0);
    return;
  }
  // Time is counted in cycles: 0.5 s of a 2 s state adds 0.25.
  const double n0 = inst.time, n1 = n0 + d / pb.length;
  inst.time = n1;
  const double span = n1 - n0;
  // Gives the event's position as a fraction of the step, so events from two fading states with
  // different lengths can be sorted on one scale.
  auto along = [&](double at) { return span > 0 ? (at - n0) / span : 0.0; };

  if (const AnimationClip* clip = pb.eventClip; clip && !clip->events.empty()) {
    const std::string& stateName = st->name;
    for (size_t i = 0; i < clip->events.size() && fired.size() < kMaxEventsPerStep; ++i) {
      const double e = clip->events[i].time / clip->length;
      if (pb.loop) {
        // Half-open spans (n0, n1] tile the timeline, so each loop's crossing is seen exactly once.
        double kMin = inclusive ? std::ceil(n0 - e) : std::floor(n0 - e) + 1.0;
        // An event timed past the clip's end has e above 1, which would give negative loop numbers
        // here; the clamp stops it from firing in a loop before the first.
        kMin = std::max(kMin, 0.0);
        // Example with e = 0.25 and a step from 0.9 to 2.3: kMin is floor(0.65) + 1 = 1 and kMax
        // is floor(2.05) = 2, so the event fires twice, at 1.25 and 2.25.
        const double kMax = std::floor(n1 - e);
        for (double k = kMin; k <= kMax && fired.size() < kMaxEventsPerStep; k += 1.0)
          fired.push_back({clip, static_cast<int>(i), along(k + e), role, &stateName});
      } else {
        // Both ends are held at 1, so an event at the very end fires in the step that reaches it
        // and not again: a step from 0.9 to 1.2 covers (0.9, 1], and the next covers nothing.
        const double a = std::min(n0, 1.0), b = std::min(n1, 1.0);
        if ((inclusive ? a <= e : a < e) && e <= b) fired.push_back({clip, static_cast<int>(i), along(e), role, &stateName});
      }
    }
  }

  // Clips of a blend run in step with the state, each covering its own length per cycle.
  const double cycles = pb.loop ? span : std::min(n1, 1.0) - std::min(n0, 1.0);
  // A clip that does not loop adds motion only up to its end. A step from 0.9 to 1.2 counts 0.1
  // cycles, which for a 2 s clip is 0.2 s of root motion before weighting.
  for (int i = 0; i < pb.count; ++i) {
    const Motion& m = pb.motions[i];
    if (!m.clip->hasRootMotion()) continue;
    const float clipSeconds = static_cast<float>(cycles * m.clip->length) * m.weight * weight;
    rootMotion += m.clip->rootMotion * clipSeconds;
    rootTurn += m.clip->rootRotation * clipSeconds;
  }
}

// Negative times and speeds count as 0, so playback never runs backwards. The order matters:
// requests and transitions choose the state first, then it advances by the whole step.
void Animator::Step(double deltaTime) {
  if (!controller_) return;
  ApplyPending();
  EvaluateTransitions();
  // Returning here also keeps fired_ intact: the outer Deliver is still walking it, and clearing
  // it would pull the list from under that loop.
  if (stepping_) return;  // a receiver's Update inside delivery only applies requests
  const double d = std::max(0.0, deltaTime) * std::max(0.0f, speed);
  std::vector<Fired>& fired = fired_;
  fired.clear();
  Vector3 rootMotion;
  float rootTurn = 0.0f;
  const bool fading = fading_;
  float w = 1.0f;
  // The weight is taken at the end of the step, before fadeElapsed_ is updated: a 0.2 s fade with
  // 0.05 s elapsed and a 0.05 s step gives 0.5 to each state.
  if (fading) w = fadeDuration_ > 0 ? static_cast<float>(std::min(1.0, (fadeElapsed_ + d) / fadeDuration_)) : 1.0f;
  Advance(current_, d, 0, w, fired, rootMotion, rootTurn);
  if (fading) {
    Advance(previous_, d, 1, 1.0f - w, fired, rootMotion, rootTurn);
    fadeElapsed_ += d;
  }
  // A frame fires a few events: a stable insertion sort then, without std::stable_sort's buffer.
  const auto earlier = [](const Fired& a, const Fired& b) { return a.at < b.at; };
  // Either sort must be stable: events at the same position keep the order of collection, the
  // current state's before the previous one's.
  if (fired.size() > 32) {
    std::stable_sort(fired.begin(), fired.end(), earlier);
  } else {
    for (size_t i = 1; i < fired.size(); ++i)
      for (size_t j = i; j > 0 && earlier(fired[j], fired[j - 1]); --j) std::swap(fired[j], fired[j - 1]);
  }
  const uint64_t serial = fadeSerial_;
  const bool fadeEnds = fading && fadeElapsed_ >= fadeDuration_;
  Handle<Animator> self(this);
  stepping_ = true;
  Deliver(fired, rootMotion, rootTurn, deltaTime > 0.0);
  if (!self) return;
  stepping_ = false;
  // A callback may have jumped, which clears fading_, or started a new fade, which changes the
  // serial. In both cases the cleanup is skipped, so a new fade is not ended by the old one's
  // timing.
  if (fadeEnds && fading_ && serial == fadeSerial_) {
    fading_ = false;
    previous_ = Instance{};
    fadeDelivered_[0].clear();
    fadeDelivered_[1].clear();
  }
}

// Rebuilds the list when the object's component count has changed or a listed receiver is gone.
// The count starts at UINT32_MAX, which forces the first build.
void Animator::RefreshReceivers() {
  GameObject* go = gameObject();
  bool stale = go->components().size() != receiverComponentCount_;
  for (size_t i = 0; i < receiverCount_ && !stale; ++i) stale = !ReceiverAt(i);
  if (!stale) return;
  receiverCount_ = 0;
  moreReceivers_.clear();
  for (AnimationEventReceiver* r : go->GetComponents<AnimationEventReceiver>()) {
    if (receiverCount_ < kInlineReceivers) {
      receivers_[receiverCount_] = r;
    } else {
      moreReceivers_.emplace_back(r);
    }
    ++receiverCount_;
  }
  receiverComponentCount_ = static_cast<uint32_t>(go->components().size());
}

void Animator::Deliver(const std::vector<Fired>& fired, Vector3 rootMotion, float rootTurn, bool animatedFrame) {
  Handle<Animator> self(this);
  RefreshReceivers();
  // Receivers added during the walk are seen from the next step: the list is only refreshed above.
  const size_t receivers = receiverCount_;
  for (const Fired& f : fired) {
    if (fading_ && f.role <= 1) {
      // An event is identified by its clip and index, not by the loop it falls in. Once one role
      // has delivered it, the other role skips it for the rest of the fade, while the same role
      // may deliver it again on each loop.
      auto key = std::make_pair(f.clip, f.index);
      auto& mine = fadeDelivered_[f.role];
      auto& other = fadeDelivered_[1 - f.role];
      if (std::find(other.begin(), other.end(), key) != other.end()) continue;
      if (std::find(mine.begin(), mine.end(), key) == mine.end()) mine.push_back(key);
    }
    const AnimationEvent& ev = f.clip->events[static_cast<size_t>(f.index)];
    const int id = ev.id >= 0 ? ev.id : AnimationEventId(ev.name);
    AnimationEventArgs args{ev.stringParameter, ev.floatParameter, ev.intParameter, f.clip, *f.state, id};
    for (size_t i = 0; i < receivers; ++i) {
      // Checked before each call, since the previous receiver may have destroyed or disabled this
      // animator; the rest of the step's events are then dropped.
      if (!self || !isActiveAndEnabled()) return;
      if (AnimationEventReceiver* r = ReceiverAt(i).Get(); r && r->isActiveAndEnabled()) r->OnAnimationEvent(ev.name, args);
    }
  }
  if (!self || !isActiveAndEnabled()) return;
  deltaPosition_ = transform()->rotation() * rootMotion;
  // Most clips do not turn: AngleAxis of +0 is the identity exactly.
  deltaRotation_ = rootTurn == 0.0f && !std::signbit(rootTurn) ? Quaternion::identity()
                                                                 : Quaternion::AngleAxis(rootTurn, Vector3::up());
  // A step without frame time, such as Update(0), updates the stored deltas but makes no
  // OnAnimatorMove call.
  if (!animatedFrame) return;
  for (size_t i = 0; i < receivers; ++i) {
    if (!self || !isActiveAndEnabled()) return;
    if (AnimationEventReceiver* r = ReceiverAt(i).Get(); r && r->isActiveAndEnabled()) r->OnAnimatorMove(deltaPosition_, deltaRotation_);
  }
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorState* st = StateAt(current_.state);
  if (!st) return info;
  Playback pb = Evaluate(current_.state, &current_);
  info.name = st->name;
  info.length = static_cast<float>(pb.length);
  info.normalizedTime = pb.length > 0 ? static_cast<float>(current_.time) : std::max(1.0f, static_cast<float>(current_.time));
  info.speed = st->speed;
  info.loop = pb.loop;
  return info;
}

// Matches the time in GetCurrentStateInfo: a state that plays for no length reports at least 1,
// and so does having no state.
float Animator::currentNormalizedTime() const {
  const AnimatorState* st = StateAt(current_.state);
  if (!st) return 1.0f;
  return Timed(current_) ? static_cast<float>(current_.time) : std::max(1.0f, static_cast<float>(current_.time));
}

const AnimationClip* Animator::StateClip(int state) const {
  const AnimatorState* st = StateAt(state);
  if (!st) return nullptr;
  // Mostly asked about the state playing: its copy of the entry sits in the animator, while the table
  // is a block of its own that a large crowd keeps out of the cache.
  if (state == current_.state) return SlotsOf(current_).clip;
  return SlotsOf(state).clip;
}

// Outside a fade the default values are returned, so a progress of 0 can also mean that nothing is
// fading; IsInTransition tells the two apart.
AnimatorTransitionInfo Animator::GetTransitionInfo() const {
  AnimatorTransitionInfo info;
  if (!fading_) return info;
  info.anyState = fadeFromAny_;
  info.duration = static_cast<float>(fadeDuration_);
  info.normalizedTime = fadeDuration_ > 0 ? static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_)) : 1.0f;
  return info;
}

}  // namespace engine
