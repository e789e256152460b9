/*
 * Turns animation events into calls of the bound callbacks. OnAnimationEvent has ListenerEventOf
 * classify the event by its number, or by its name when it has none, and then switches on the
 * result. Several names share one callback, and paired events such as the two feet are told apart
 * by an argument. Root motion skips the classification and goes straight through.
 */
#include "battle/units/AnimationEventListener.h"

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AnimationEventListener, "AnimationEventListener");

// Called for its side effect: it fills the cached handle early.
void AnimationEventListener::Awake() { Animator(); }

void AnimationEventListener::OnDestroy() { ClearCallbacks(); }

engine::Animator* AnimationEventListener::Animator() const {
  // The handle is mutable so this const getter can fill it, and an empty handle is looked up again
  // on the next call.
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_.Get();
}

void AnimationEventListener::ClearCallbacks() {
  CallbackOnActionTrigging = nullptr;
  CallbackOnEffectTrigging = nullptr;
  CallbackOnStepGrounded = nullptr;
  CallbackOnFalldownLanding = nullptr;
  CallbackChangeStateWeapon = nullptr;
  CallbackOnAnimatorMove = nullptr;
}

namespace {
enum class ListenerEvent : unsigned char { None, Action, Effect, FootL, FootR, Falldown, ShowWeapon, HideWeapon };

struct ListenerEventName {
  const char* name;
  ListenerEvent what;
};
// Both the number table and the search by name are built on these rows, so a new event name is
// added here once.
constexpr ListenerEventName kListenerEventNames[] = {
    {"Shoot", ListenerEvent::Action},
    {"Hit", ListenerEvent::Action},
    {"ActivateEffect", ListenerEvent::Action},
    {"ActivateCharacterEffect", ListenerEvent::Action},
    {"ActivateCharacterEffect2", ListenerEvent::Action},
    {"Land", ListenerEvent::Action},
    {"ActivateAdditionalEffect", ListenerEvent::Effect},
    {"FootL", ListenerEvent::FootL},
    {"FootR", ListenerEvent::FootR},
    {"FalldownLanding", ListenerEvent::Falldown},
    {"ShowWeapon", ListenerEvent::ShowWeapon},
    {"HideWeapon", ListenerEvent::HideWeapon},
};

ListenerEvent ListenerEventOf(const std::string& name, int id) {
  // By the names' numbers, taken once; a name numbered later is none of these.
  static const std::vector<ListenerEvent> byId = [] {
    std::vector<ListenerEvent> table;
    for (const ListenerEventName& n : kListenerEventNames) {
      const int at = engine::AnimationEventId(n.name);
      if (at < 0) continue;  // no number left: read by name below
      // The table grows to the highest number seen and gaps hold None: number 7 in an empty table
      // makes 8 entries, with 0 to 6 None.
      if (static_cast<size_t>(at) >= table.size()) table.resize(static_cast<size_t>(at) + 1, ListenerEvent::None);
      table[static_cast<size_t>(at)] = n.what;
    }
    return table;
  }();
  // A numbered event is settled here without comparing strings; a number beyond the table or in a
  // gap is None.
  if (id >= 0) return static_cast<size_t>(id) < byId.size() ? byId[static_cast<size_t>(id)] : ListenerEvent::None;
  // Reached only with a negative id, when the event carries no number.
  for (const ListenerEventName& n : kListenerEventNames)
    if (name == n.name) return n.what;
  return ListenerEvent::None;
}
}  // namespace

void AnimationEventListener::OnAnimationEvent(const std::string& name, const engine::AnimationEventArgs& args) {
  const ListenerEvent what = ListenerEventOf(name, args.eventId);
  switch (what) {
    case ListenerEvent::Action:
      // Calling an empty std::function throws, so the test comes first here and in the cases
      // below.
      if (CallbackOnActionTrigging) CallbackOnActionTrigging();
      break;
    case ListenerEvent::Effect:
      if (CallbackOnEffectTrigging) CallbackOnEffectTrigging();
      break;
    case ListenerEvent::FootL:
    case ListenerEvent::FootR:
      // The two feet share this case, so the kind is read again to choose 0 or 1.
      if (CallbackOnStepGrounded) CallbackOnStepGrounded(what == ListenerEvent::FootL ? 0 : 1);
      break;
    case ListenerEvent::Falldown:
      if (CallbackOnFalldownLanding) CallbackOnFalldownLanding();
      break;
    case ListenerEvent::ShowWeapon:
    case ListenerEvent::HideWeapon:
      if (CallbackChangeStateWeapon) CallbackChangeStateWeapon(what == ListenerEvent::ShowWeapon);
      break;
    case ListenerEvent::None:
      break;
  }
}

void AnimationEventListener::OnAnimatorMove(engine::Vector3 deltaPosition, engine::Quaternion deltaRotation) {
  if (CallbackOnAnimatorMove) CallbackOnAnimatorMove(deltaPosition, deltaRotation);
}
