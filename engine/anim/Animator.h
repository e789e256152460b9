#pragma once
// Plays an AnimatorController on one object: states, parameters, transitions, cross-fades and
// per-animator clip overrides; delivers clip events and root motion to the AnimationEventReceivers
// on the same object. Stepped once per frame in the Animators phase by deltaTime × speed.
//
// Play and CrossFadeInFixedTime take effect at the next step; Update(0) applies them at once. From
// then on the current state is the destination, also while the cross-fade runs. A state without a
// clip (empty) counts as played at once: its normalised time is 1. During a cross-fade both clips
// deliver their events, but an event of a clip that one of the two has already delivered in this
// fade is not delivered again by the other. Enabling the animator (also on reactivation) returns it to
// the default state with default parameters; overrides and speed stay.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameterId.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 1;  // integer part counts completed loops
  float length = 0;          // seconds at speed 1
  float speed = 1;           // the state's own multiplier
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorTransitionInfo {
  bool anyState = false;      // started by an any-state transition of the controller
  float normalizedTime = 0;   // progress of the fade, 0..1
  float duration = 0;         // seconds
};

class Animator : public Behaviour {
 public:
  std::string controllerPath;  // resource path, loaded when the animator wakes
  float speed = 1.0f;          // negative values play as 0

  Animator() = default;
  // A copy shares the controller and overrides, not the playback.
  Animator(const Animator& o)
      : Behaviour(o), controllerPath(o.controllerPath), speed(o.speed), controller_(o.controller_), overrides_(o.overrides_) {}
  Animator& operator=(const Animator&) = delete;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  const AnimatorController* controller() const { return controller_; }
  // Borrowed: the controller (and its clips) must outlive the animator. Rebinds.
  void SetController(const AnimatorController* controller);
  bool SetController(std::string_view path);

  // Unknown states are logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  void CrossFadeInFixedTime(std::string_view state, float duration, float fixedTimeOffset = 0.0f);
  // Steps now by deltaTime × speed (0 applies pending requests and transitions without advancing).
  using Behaviour::Update;
  void Update(double deltaTime);

  // Parameters; unknown names are logged and read as 0/false.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // The same by a resolved id: no name compared after the first use with this controller.
  void SetFloat(const AnimatorParameterId& id, float value);
  float GetFloat(const AnimatorParameterId& id) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Overrides replace the clip of a slot for this animator only; a null clip empties the slot.
  void SetOverride(std::string_view slot, const AnimationClip* clip);
  void RemoveOverride(std::string_view slot);
  void ClearOverrides();
  // The clip a slot plays now: its override, else the controller's.
  const AnimationClip* GetClip(std::string_view slot) const;

  AnimatorStateInfo GetCurrentStateInfo() const;
  // GetCurrentStateInfo().normalizedTime, without building the rest.
  float currentNormalizedTime() const;
  // A state's index in the controller (-1: none), for callers that ask about the same states every frame.
  int FindState(std::string_view state) const { return controller_ ? controller_->FindState(state) : -1; }
  // GetClip(the state's name) by index: for a plain state without looking the name up; null for no state.
  const AnimationClip* StateClip(int state) const;
  // The current state's index in the controller (-1: none) and name ("" for none), without a copy.
  int currentStateIndex() const { return StateAt(current_.state) ? current_.state : -1; }
  const std::string& currentStateName() const;
  bool IsInTransition() const { return fading_; }
  AnimatorTransitionInfo GetTransitionInfo() const;
  bool HasState(std::string_view state) const;

  // Root motion of the last step, world space.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }

  // Back to the default state with default parameters.
  void Rebind();

 private:
  // A state's entry of the slot table (below): its own clip (a blend's: the clip of a slot named like
  // it), whether it plays for a length (kTimedAlways, kTimedNever, or 0 when a blend's weights decide),
  // and where its motions' slots start in the table's blendClips and how many it has.
  static constexpr uint8_t kTimedAlways = 1, kTimedNever = 2;
  struct StateSlots {
    const AnimationClip* clip;
    uint32_t start;
    uint8_t timing;
    uint8_t motions;
    bool operator==(const StateSlots&) const = default;
  };
  // Every state's entry and the slots of blend motions, by StateSlots::start. Animators whose tables
  // come out alike (a kind's troops: one controller, the same overrides) share one, which a crowd then
  // keeps in the cache instead of one block per animator.
  struct SlotTable {
    std::vector<StateSlots> slots;
    std::vector<const AnimationClip*> blendClips;
    bool operator==(const SlotTable&) const = default;
  };
  static std::shared_ptr<const SlotTable> ShareSlots(const SlotTable& built);
  struct Instance {
    int state = -1;
    double time = 0;     // normalised; grows past 1 as loops complete
    bool fresh = true;   // the first advance includes events at the start time
    // A copy of the state's slot entry, so a step reads no table; dropped with the table.
    mutable bool slotsKnown = false;
    mutable StateSlots slots{};
  };
  struct Motion {
    const AnimationClip* clip;
    float weight;
  };
  static constexpr int kMaxMotions = 8;  // per blend; more are dropped when the controller loads
  struct Playback {
    Motion motions[kMaxMotions];  // non-empty clips with their blend weights
    int count = 0;
    double length = 0;
    bool loop = false;
    const AnimationClip* eventClip = nullptr;  // the heaviest motion speaks for a blend
  };
  struct Fired {
    const AnimationClip* clip;
    int index;
    double at;  // position along the step, for ordering
    int role;   // 0 current, 1 previous
    const std::string* state;  // the controller's name of the state
  };
  struct Pending {
    int state = -1;
    bool crossFade = false;
    float duration = 0;
    double offsetSeconds = 0;
    double normalizedTime = 0;
  };

  void Step(double deltaTime);
  void ApplyPending();
  void EvaluateTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StartFade(int state, float duration, double normalizedTime, bool fromAny);
  void Jump(int state, double normalizedTime);
  // Built in place (one return path), so a step copies no blend table. `inst`, when given, plays `state`.
  Playback Evaluate(int state, const Instance* inst = nullptr) const;
  void Advance(Instance& inst, double scaledDelta, int role, float weight, std::vector<Fired>& fired,
               Vector3& rootMotion, float& rootTurn);
  void Deliver(const std::vector<Fired>& fired, Vector3 rootMotion, float rootTurn, bool animatedFrame);
  void RefreshReceivers();
  int Param(std::string_view name, const char* op) const;
  int Param(const AnimatorParameterId& id, const char* op) const;
  const AnimatorState* StateAt(int index) const;
  // The slot table below, rebuilt when the controller or an override changed.
  void EnsureSlots() const {
    if (slotsFor_ != controller_) BuildSlots();
  }
  void BuildSlots() const;
  void DropSlots() {
    slotsFor_ = nullptr;
    current_.slotsKnown = previous_.slotsKnown = false;
  }
  // The slot entry of a valid state index, or of the state an instance plays.
  const StateSlots& SlotsOf(int state) const {
    EnsureSlots();
    return table_->slots[static_cast<size_t>(state)];
  }
  const StateSlots& SlotsOf(const Instance& inst) const {
    if (!inst.slotsKnown || slotsFor_ != controller_) {
      inst.slots = SlotsOf(inst.state);
      inst.slotsKnown = true;
    }
    return inst.slots;
  }
  // The clip of a blend state's motion.
  const AnimationClip* BlendClip(const StateSlots& slots, size_t motion) const {
    return motion < slots.motions ? table_->blendClips[slots.start + motion] : nullptr;
  }
  // The receiver at i of receiverCount_.
  const Handle<AnimationEventReceiver>& ReceiverAt(size_t i) const {
    return i < kInlineReceivers ? receivers_[i] : moreReceivers_[i - kInlineReceivers];
  }
  // Whether an instance's state plays for a length, without weighing its blend where the answer cannot
  // depend on it.
  bool Timed(const Instance& inst) const;

  friend class AnimatorSystem;

  // The fields a step reads sit together here, after the public ones; those of fades, blends,
  // requests and overrides follow.
  const AnimatorController* controller_ = nullptr;
  // Every state's clips resolved through the overrides and the controller, so playback looks no name up.
  // Built for slotsFor_, dropped when an override changes.
  mutable std::shared_ptr<const SlotTable> table_;
  mutable const AnimatorController* slotsFor_ = nullptr;
  Instance current_;
  bool fading_ = false;
  bool hasPending_ = false;
  bool stepping_ = false;  // inside event delivery
  // The receivers of events and root motion; most objects have one or two, kept here, more go to
  // moreReceivers_.
  static constexpr uint8_t kInlineReceivers = 2;
  uint8_t receiverCount_ = 0;
  uint32_t receiverComponentCount_ = UINT32_MAX;
  Handle<AnimationEventReceiver> receivers_[kInlineReceivers];
  std::vector<Fired> fired_;  // scratch of one step
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;

  std::vector<float> values_;  // one per controller parameter
  // Changes whenever values_ is rebuilt; unique across animators so an id resolved on one is not
  // taken for another.
  static uint64_t NextBinding();
  uint64_t binding_ = NextBinding();
  std::map<std::string, const AnimationClip*, std::less<>> overrides_;
  Instance previous_;
  bool fadeFromAny_ = false;
  double fadeElapsed_ = 0, fadeDuration_ = 0;
  uint64_t fadeSerial_ = 0;
  std::vector<std::pair<const AnimationClip*, int>> fadeDelivered_[2];  // per role, during a fade
  Pending pending_;
  std::vector<Handle<AnimationEventReceiver>> moreReceivers_;
};

}  // namespace engine
