/*
 * Keeps all input state in one function-local static, which BeginFrame rebuilds and the queries
 * read. BeginFrame clears last frame's edges, then hands the events, oldest first, to ApplyKey,
 * ApplyPointer or the text buffer. An event that either function refuses goes into a deferred
 * list, replayed ahead of newer ones on the next call, so the events of one key or pointer stay in
 * order. BeginFrame has to run before a frame's queries, or they still answer for the previous
 * frame.
 */
#include "engine/input/Input.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct KeyState {
  bool held = false, down = false, up = false;
  bool changed = false;  // already went down or up this frame
};

struct Pointer {
  int id = 0;
  bool down = true;
  Vector2 position, frameStart;
  TouchPhase phase = TouchPhase::Began;
  bool changed = true;   // went down or up this frame
  bool blocked = false;  // an event was deferred; the rest of this pointer's events wait too
  bool ignored = false;  // not listed as a touch (single-touch mode)
};

struct InputState {
  InputQueue queue;
  std::vector<InputEvent> deferred;  // split off last frame, applied before newly queued events
  std::array<KeyState, kKeyCodeCount> keys{};
  std::vector<Pointer> pointers;  // down now, or released this frame; in press order
  Vector2 mousePosition;
  std::string text;
  std::vector<PointerEvent> frameEvents;
  bool multiTouch = true;
  bool simulateMouse = true;
};

InputState& S() {
  static InputState state;
  return state;
}

// None and values outside the enum give -1, so callers must test the result before indexing keys.
int KeyIndex(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount ? i : -1;
}

// The result points into the vector, so it must not be used after a push_back.
Pointer* FindPointer(InputState& s, int id) {
  for (Pointer& p : s.pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

bool IsListed(const InputState& s, const Pointer& p) {
  return !p.ignored && (p.id != PointerEvent::kMouse || s.simulateMouse);
}

void SetMouseButton0(InputState& s, bool pressed) {
  KeyState& k = s.keys[static_cast<int>(KeyCode::Mouse0)];
  k.held = pressed;
  (pressed ? k.down : k.up) = true;
  // Makes a Mouse0 key event later in the same frame wait, as ApplyKey tests this flag.
  k.changed = true;
}

// Returns false when the event must wait for the next frame.
bool ApplyKey(InputState& s, const KeyEvent& e) {
  const int i = KeyIndex(e.key);
  if (i < 0) return true;
  KeyState& k = s.keys[i];
  // Tested before held, so everything after the first change waits. Down, Up, Down in one frame
  // shows as a press, then a release, then a press over three frames.
  if (k.changed) return false;
  if (e.action == KeyAction::Down) {
    if (k.held) return true;  // auto-repeat
    k.held = k.down = k.changed = true;
  } else {
    if (!k.held) return true;
    k.held = false;
    k.up = k.changed = true;
  }
  return true;
}

bool ApplyPointer(InputState& s, PointerEvent e) {
  Pointer* p = FindPointer(s, e.pointerId);
  // Without this a later Move could overtake the release that is waiting.
  if (p && p->blocked) return false;
  const bool isMouse = e.pointerId == PointerEvent::kMouse;

  switch (e.kind) {
    case PointerKind::Down:
      if (p && p->down) {
        // `e` is a copy, so frameEvents reports a Move while the queued event keeps its kind.
        e.kind = PointerKind::Move;  // a second press without a release: keep the one touch
        p->position = e.position;
        break;
      }
      // A released pointer stays listed until the next BeginFrame; adding the new press now would
      // put two entries with one id in the list.
      if (p) {  // released earlier this frame
        p->blocked = true;
        return false;
      }
      {
        Pointer fresh;
        fresh.id = e.pointerId;
        fresh.position = fresh.frameStart = e.position;
        // Only fingers count here, not the mouse. The flag is set at the press and kept for the
        // pointer's life, so an ignored finger stays unlisted after the first one lifts.
        if (!s.multiTouch && e.pointerId >= 0) {
          for (const Pointer& other : s.pointers) {
            if (other.id >= 0 && !other.ignored) fresh.ignored = true;
          }
        }
        s.pointers.push_back(fresh);
      }
      if (isMouse) SetMouseButton0(s, true);
      break;
    case PointerKind::Move:
      if (p && p->down) p->position = e.position;
      break;
    case PointerKind::Up:
    case PointerKind::Cancel:
      if (!p || !p->down) return true;  // stray release: nothing to end, and not reported
      if (p->changed) {  // pressed this frame: the release shows next frame
        p->blocked = true;
        return false;
      }
      p->down = false;
      p->changed = true;
      p->position = e.position;
      p->phase = e.kind == PointerKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (isMouse) SetMouseButton0(s, false);
      break;
  }
  // Reached only by events that were applied, including a Move with no button held, so hovering
  // also updates the position and is reported.
  if (isMouse) s.mousePosition = e.position;
  s.frameEvents.push_back(e);
  return true;
}

}  // namespace

InputQueue& Input::Queue() { return S().queue; }

void Input::BeginFrame() {
  InputState& s = S();
  std::vector<InputEvent> events = std::move(s.deferred);
  // A moved-from vector has no guaranteed content, and the loop below refills this one with events
  // that must wait again.
  s.deferred.clear();
  for (InputEvent& e : s.queue.TakeAll()) events.push_back(std::move(e));

  for (KeyState& k : s.keys) k.down = k.up = k.changed = false;
  // Released pointers were kept for one frame so that Ended or Canceled could be read; they go
  // before any event can reuse their id.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : s.pointers) {
    p.phase = TouchPhase::Stationary;
    p.frameStart = p.position;
    p.changed = p.blocked = false;
  }
  s.text.clear();
  s.frameEvents.clear();

  for (InputEvent& e : events) {
    bool applied = true;
    if (const auto* pe = std::get_if<PointerEvent>(&e)) {
      applied = ApplyPointer(s, *pe);
    } else if (const auto* ke = std::get_if<KeyEvent>(&e)) {
      applied = ApplyKey(s, *ke);
    } else {
      s.text += std::get<TextEvent>(e).utf8;
    }
    // Both apply functions leave the event itself unchanged, so a refused one can be moved on
    // whole.
    if (!applied) s.deferred.push_back(std::move(e));
  }

  // Judged by net movement after all events: a finger going from x 10 to 15 and back to 10 within
  // one frame stays Stationary. Began, Ended and Canceled are left as they are.
  for (Pointer& p : s.pointers) {
    if (p.phase == TouchPhase::Stationary && (p.position.x != p.frameStart.x || p.position.y != p.frameStart.y))
      p.phase = TouchPhase::Moved;
  }
}

// Assigns over the static in place, so a reference obtained from Queue() stays valid.
void Input::Reset() { S() = InputState{}; }

bool Input::GetKey(KeyCode key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().keys[i].held;
}
bool Input::GetKeyDown(KeyCode key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().keys[i].down;
}
bool Input::GetKeyUp(KeyCode key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().keys[i].up;
}
bool Input::anyKeyDown() {
  for (const KeyState& k : S().keys) {
    if (k.down) return true;
  }
  return false;
}

int Input::touchCount() {
  const InputState& s = S();
  int n = 0;
  for (const Pointer& p : s.pointers) n += IsListed(s, p) ? 1 : 0;
  return n;
}

// The index counts listed pointers in press order and can shift when an earlier one is dropped;
// fingerId is what follows a touch across frames.
Touch Input::GetTouch(int index) {
  const InputState& s = S();
  int n = 0;
  for (const Pointer& p : s.pointers) {
    if (!IsListed(s, p)) continue;
    // With pointers -1, 0 and 1 and mouse simulation off, index 1 skips the mouse, passes finger 0
    // at n = 0 and returns finger 1.
    if (n++ != index) continue;
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.phase == TouchPhase::Began ? Vector2::zero() : p.position - p.frameStart;
    t.phase = p.phase;
    return t;
  }
  Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of range");
  return Touch{};
}

Vector2 Input::mousePosition() { return S().mousePosition; }

bool Input::GetMouseButton(int button) {
  // Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode.
  return button >= 0 && button <= 2 && GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button <= 2 &&
         GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button <= 2 && GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

// The reference is to live state, so the text changes at the next BeginFrame; copy it to keep it
// longer.
const std::string& Input::inputString() { return S().text; }

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool enabled) { S().simulateMouse = enabled; }

const std::vector<PointerEvent>& Input::FramePointerEvents() { return S().frameEvents; }

}  // namespace engine
