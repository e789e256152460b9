/*
 * Checks how queued key, pointer and text events become the per-frame state that game code reads
 * from Input. Each test pushes events into Input::Queue(), calls Input::BeginFrame() to take them
 * in, and then compares keys, mouse buttons, touches, text and the frame's pointer events. At most
 * one press or release per key or pointer takes effect in a frame, and what follows on that key or
 * pointer waits for later frames. The last tests cover the tables that translate key names and SDL
 * key codes to KeyCode.
 */
#include "engine/input/Input.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"

using engine::Debug;
using engine::Input;
using engine::KeyAction;
using engine::KeyCode;
using engine::LogLevel;
using engine::PointerEvent;
using engine::PointerKind;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Input is static and shared by all tests in the process, so it is reset on both sides of each
// test: no held key, queued event or changed setting leaks into the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // Takes the kind before the position, the other way round from PushPointer. Id -1 is the mouse,
  // and ids from 0 up are fingers.
  static void Pointer(int id, PointerKind kind, Vector2 pos) { Input::Queue().PushPointer(id, pos, kind); }
  static void Key(KeyCode key, KeyAction action) { Input::Queue().PushKey(key, action); }
  static void Frame() { Input::BeginFrame(); }

  // Written as {held, down, up}: {true, true, false} is the frame of the press, {true, false,
  // false} a later frame with the key still held, and {false, false, true} the frame of the
  // release.
  struct KeyFrame {
    bool held, down, up;
  };
  // The frame number only labels a failure. It doesn't advance anything, so the caller keeps it in
  // step with its own Frame calls.
  static void ExpectKey(KeyCode key, KeyFrame want, int frame) {
    EXPECT_EQ(Input::GetKey(key), want.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(key), want.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), want.up) << "frame " << frame;
  }
  // The phases of every listed touch, in order.
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
    return out;
  }
  // Lists what the frame actually delivered, which can differ from what was pushed: events may be
  // held back, dropped or turned into another kind.
  static std::vector<PointerKind> FrameKinds() {
    std::vector<PointerKind> out;
    for (const PointerEvent& e : Input::FramePointerEvents()) out.push_back(e.kind);
    return out;
  }
};

using P = std::vector<TouchPhase>;
using K = std::vector<PointerKind>;

}  // namespace

TEST_F(InputTest, KeyDownHeldUpAcrossFrames) {
  Key(KeyCode::Space, KeyAction::Down);
  Frame();
  ExpectKey(KeyCode::Space, {true, true, false}, 1);
  EXPECT_TRUE(Input::anyKeyDown());
  Key(KeyCode::Space, KeyAction::Down);  // auto-repeat while held
  Frame();
  ExpectKey(KeyCode::Space, {true, false, false}, 2);
  EXPECT_FALSE(Input::anyKeyDown());
  Key(KeyCode::Space, KeyAction::Up);
  Frame();
  ExpectKey(KeyCode::Space, {false, false, true}, 3);
  Frame();
  ExpectKey(KeyCode::Space, {false, false, false}, 4);
  // A key that was never pressed, as a check that nothing spills over from Space.
  ExpectKey(KeyCode::A, {false, false, false}, 4);
}

TEST_F(InputTest, KeyPressAndReleaseInOneFrameAreSplit) {
  // down, up, down, up queued together: two full presses over four frames.
  for (int i = 0; i < 2; ++i) {
    Key(KeyCode::Return, KeyAction::Down);
    Key(KeyCode::Return, KeyAction::Up);
  }
  Key(KeyCode::A, KeyAction::Down);  // other keys are not held back
  Frame();
  ExpectKey(KeyCode::Return, {true, true, false}, 1);
  // A was queued behind four Return events and still arrives in the first frame, because holding
  // back applies per key.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  Frame();
  ExpectKey(KeyCode::Return, {false, false, true}, 2);
  Frame();
  ExpectKey(KeyCode::Return, {true, true, false}, 3);
  Frame();
  ExpectKey(KeyCode::Return, {false, false, true}, 4);
  Frame();
  ExpectKey(KeyCode::Return, {false, false, false}, 5);
  // A was never released, so it is still held after five frames while Return has gone through both
  // presses.
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, EventsPushedDuringAFrameWaitForTheNext) {
  Frame();
  // Pushed after Frame has run, so the state being read now must not change, however often it is
  // queried within the frame.
  Key(KeyCode::Escape, KeyAction::Down);
  Pointer(0, PointerKind::Down, {5, 5});
  Input::Queue().PushText("x");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::FramePointerEvents().empty());
  EXPECT_EQ(Input::inputString(), "");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Phases(), P{TouchPhase::Began});
  EXPECT_EQ(Input::inputString(), "x");
  // Nothing was held back here, so one frame empties the queue.
  EXPECT_TRUE(Input::Queue().empty());
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  Pointer(0, PointerKind::Down, {10, 20});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(10, 20));
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  // A frame without events still updates the touch: Began lasts exactly one frame.
  Frame();
  EXPECT_EQ(Phases(), P{TouchPhase::Stationary});

  Pointer(0, PointerKind::Move, {12, 21});
  Pointer(0, PointerKind::Move, {15, 24});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(15, 24));
  EXPECT_EQ(t.deltaPosition, Vector2(5, 4));  // summed over the frame's moves

  Pointer(0, PointerKind::Move, {15, 24});  // a move to where it already is
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  // The release carries a position of its own, which counts as movement: from (15, 24) to (16, 24)
  // gives a delta of (1, 0).
  Pointer(0, PointerKind::Up, {16, 24});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vector2(16, 24));
  EXPECT_EQ(t.deltaPosition, Vector2(1, 0));

  // An ended touch stays listed for the one frame that reports it and is gone in the next.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapInOneFrameIsNotLost) {
  // Two taps queued within one frame become two touches, one change per frame.
  for (int i = 0; i < 2; ++i) {
    Pointer(0, PointerKind::Down, {100, 50});
    Pointer(0, PointerKind::Up, {100, 50});
  }
  // Expected phases and events per frame. If both events were applied at once, the press and
  // release would cancel out and the game would never see the tap.
  const std::vector<std::pair<P, K>> frames = {
      {P{TouchPhase::Began}, K{PointerKind::Down}},
      {P{TouchPhase::Ended}, K{PointerKind::Up}},
      {P{TouchPhase::Began}, K{PointerKind::Down}},
      {P{TouchPhase::Ended}, K{PointerKind::Up}},
      {P{}, K{}},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    Frame();
    EXPECT_EQ(Phases(), frames[f].first) << "frame " << f;
    EXPECT_EQ(FrameKinds(), frames[f].second) << "frame " << f;
  }
}

TEST_F(InputTest, HeldBackEventsKeepTheirOrder) {
  // The moves after a held-back release belong after it, not to the pressed touch.
  Pointer(-1, PointerKind::Down, {0, 0});
  Pointer(-1, PointerKind::Up, {1, 1});
  Pointer(-1, PointerKind::Move, {9, 9});
  Pointer(1, PointerKind::Down, {50, 50});  // another pointer is not held back
  Frame();
  // Only the press has been applied. The release at (1, 1) waits, and so does the move queued
  // behind it, or the mouse would already be at (9, 9).
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 2);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The touch ends where the button was released, while the mouse position goes on to the later
  // move, which is then plain hovering.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
  EXPECT_EQ(Input::mousePosition(), Vector2(9, 9));
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(FrameKinds(), (K{PointerKind::Up, PointerKind::Move}));
}

TEST_F(InputTest, SeveralFingersAndCancel) {
  Pointer(0, PointerKind::Down, {1, 1});
  Frame();
  Pointer(1, PointerKind::Down, {2, 2});
  Pointer(0, PointerKind::Move, {3, 1});
  Frame();
  // Touches are listed in the order in which they began, not in event order: finger 1's press was
  // queued before finger 0's move, yet finger 0 comes first.
  EXPECT_EQ(Phases(), (P{TouchPhase::Moved, TouchPhase::Began}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Pointer(0, PointerKind::Cancel, {3, 1});
  Frame();
  EXPECT_EQ(Phases(), (P{TouchPhase::Canceled, TouchPhase::Stationary}));
  Frame();
  EXPECT_EQ(Phases(), P{TouchPhase::Stationary});
  // With finger 0 gone, finger 1 moves down to index 0. An index is valid for one frame only;
  // fingerId identifies a touch across frames.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, SingleTouchModeIgnoresLaterFingers) {
  Input::SetMultiTouchEnabled(false);
  Pointer(0, PointerKind::Down, {1, 1});
  Pointer(1, PointerKind::Down, {2, 2});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Pointer(0, PointerKind::Up, {1, 1});
  Frame();
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);  // finger 1 stays ignored until it lifts
  // The ignored finger lifts in the same frame in which finger 2 lands. They are different
  // pointers, so neither waits, and finger 2 is accepted at once.
  Pointer(1, PointerKind::Up, {2, 2});
  Pointer(2, PointerKind::Down, {3, 3});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, MouseButtonsAndTouchSimulation) {
  Pointer(-1, PointerKind::Move, {30, 40});  // hover: a position, no button, no touch
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(FrameKinds(), K{PointerKind::Move});

  Pointer(-1, PointerKind::Down, {31, 40});
  // The left button comes from pointer -1, while the other buttons arrive as keys. Both can be
  // read through GetMouseButton, and the left one also as KeyCode::Mouse0.
  Key(KeyCode::Mouse1, KeyAction::Down);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetMouseButton(2));
  // Button numbers outside the known range read as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(3));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);

  // Takes effect at once, without a new frame. It hides the touch made from the mouse, but the
  // button itself stays held.
  Input::SetSimulateMouseWithTouches(false);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));

  Pointer(-1, PointerKind::Up, {32, 41});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(32, 41));
}

TEST_F(InputTest, StrayEventsAreTamed) {
  Pointer(3, PointerKind::Up, {1, 1});  // release with no press
  Pointer(-1, PointerKind::Cancel, {1, 1});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Events without a matching press are dropped altogether, so listeners don't see them in the
  // event list either.
  EXPECT_TRUE(Input::FramePointerEvents().empty());

  Pointer(0, PointerKind::Down, {1, 1});
  Frame();
  Pointer(0, PointerKind::Down, {4, 5});  // a second press without a release moves the touch
  Frame();
  EXPECT_EQ(Phases(), P{TouchPhase::Moved});
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(4, 5));
  // The second press is passed on as a move, so nobody sees two presses without a release between
  // them.
  EXPECT_EQ(FrameKinds(), K{PointerKind::Move});

  Key(KeyCode::B, KeyAction::Up);
  // KeyCode::None stands for "no key" and must never count as pressed.
  Key(KeyCode::None, KeyAction::Down);
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::B));
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TextIsPerFrame) {
  Input::Queue().PushText("h");
  // One character of two UTF-8 bytes. Pieces pushed in the same frame are joined in order, with
  // the bytes unchanged.
  Input::Queue().PushText("\xC3\xA9");
  Frame();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
  Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ResetClearsQueueStateAndSettings) {
  Key(KeyCode::A, KeyAction::Down);
  Pointer(0, PointerKind::Down, {1, 1});
  // Held back, since the press already used this pointer's change for the frame. Reset has to
  // discard it together with the key queued below.
  Pointer(0, PointerKind::Up, {1, 1});
  Frame();
  Input::SetMultiTouchEnabled(false);
  Input::SetSimulateMouseWithTouches(false);
  Key(KeyCode::C, KeyAction::Down);
  Input::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::multiTouchEnabled());
  EXPECT_TRUE(Input::simulateMouseWithTouches());
  Frame();  // neither the queued key nor the held-back release survives
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
  EXPECT_TRUE(Input::FramePointerEvents().empty());
}

TEST_F(InputTest, GetTouchOutOfRangeIsNeutral) {
  int errors = 0;
  // The lambda refers to the local counter, so the old sink must be put back before this test
  // returns.
  auto old = Debug::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  Pointer(0, PointerKind::Down, {7, 7});
  Frame();
  // There is one touch, so index 0 is the only valid one. An index on either side yields a default
  // Touch and logs one error, which makes two in all.
  const Touch past = Input::GetTouch(1);
  const Touch before = Input::GetTouch(-1);
  Debug::SetSink(old);
  EXPECT_EQ(past.position, Vector2(0, 0));
  EXPECT_EQ(before.position, Vector2(0, 0));
  EXPECT_EQ(errors, 2);
}

TEST(KeyCode, NamesParse) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  // Names match without regard to case, and "Esc" and "Back" are further names for Escape. The
  // whole name must match: a trailing space, "Up" or "AA" gives None, as does a key beyond F12.
  const Case cases[] = {
      {"Escape", KeyCode::Escape},   {"escape", KeyCode::Escape},      {"ESC", KeyCode::Escape},
      {"Back", KeyCode::Escape},     {"Enter", KeyCode::Return},       {"return", KeyCode::Return},
      {"A", KeyCode::A},             {"z", KeyCode::Z},                {"UpArrow", KeyCode::UpArrow},
      {"leftarrow", KeyCode::LeftArrow}, {"Alpha0", KeyCode::Alpha0},  {"ALPHA9", KeyCode::Alpha9},
      {"Backspace", KeyCode::Backspace}, {"F1", KeyCode::F1},          {"f12", KeyCode::F12},
      {"LeftControl", KeyCode::LeftControl}, {"Mouse2", KeyCode::Mouse2}, {"None", KeyCode::None},
      {"", KeyCode::None},           {"F13", KeyCode::None},           {"Up", KeyCode::None},
      {"Escape ", KeyCode::None},    {"AA", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(KeyCode, EveryNameRoundTrips) {
  // Walks all values from 0 to kKeyCodeCount - 1, so a key added to the enum without a name, or
  // with a name already taken, fails here.
  for (int i = 0; i < engine::kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
  }
  // The first value past the end must give a name too, not read beyond the table.
  EXPECT_STREQ(engine::KeyCodeName(static_cast<KeyCode>(engine::kKeyCodeCount)), "None");
}

TEST(KeyCode, FromSdl) {
  struct Case {
    int sdl;
    KeyCode key;
  };
  // Several SDL keys may share one KeyCode: the keypad's Enter counts as Return, and the AC_BACK
  // key as Escape. Keys without a counterpart give None.
  const Case cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_SPACE, KeyCode::Space}, {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_DELETE, KeyCode::Delete}, {SDLK_UP, KeyCode::UpArrow},    {SDLK_RIGHT, KeyCode::RightArrow},
      {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},
      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},       {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_F13, KeyCode::None},      {SDLK_CAPSLOCK, KeyCode::None}, {SDLK_UNKNOWN, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::KeyCodeFromSdl(c.sdl), c.key) << c.sdl;
}
