#pragma once
// Per-frame input state built from the input queue once per frame. Each key and each pointer changes
// state at most once per frame: a press and release queued in one frame show the press this frame and
// the release the next, so no press is lost.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // the pointer id; -1 for the mouse
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame; zero when Began
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // The one queue that SDL and the driver feed.
  static InputQueue& Queue();

  // Takes everything queued before this call and builds this frame's state.
  static void BeginFrame();
  // Clears the queue and all state, and restores the default settings.
  static void Reset();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();  // any key or mouse button pressed this frame

  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch (and an error) when out of range

  // The mouse pointer's last position, with or without a button held.
  static Vector2 mousePosition();
  // 0 = left (the mouse pointer), 1 = right, 2 = middle (key events Mouse1, Mouse2).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Text typed this frame.
  static const std::string& inputString();

  // Off: only the first finger down is a touch; later fingers are ignored until it lifts.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  // On (default): the mouse pointer is also listed among the touches.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool enabled);

  // This frame's pointer events in order, as applied (stray releases dropped, split releases deferred).
  static const std::vector<PointerEvent>& FramePointerEvents();
};

}  // namespace engine
