#pragma once
// Raw input waiting for the next frame. SDL and the automation driver push here; Input takes it all at the
// start of a frame, so the game, the UI and a driver tap see the same stream.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class PointerKind { Down, Move, Up, Cancel };

struct PointerEvent {
  static constexpr int kMouse = -1;  // touches are 0, 1, ...
  int pointerId = kMouse;
  Vector2 position;  // screen pixels, origin bottom-left, y up
  PointerKind kind = PointerKind::Move;
};

enum class KeyAction { Down, Up };

struct KeyEvent {
  KeyCode key = KeyCode::None;
  KeyAction action = KeyAction::Down;
};

struct TextEvent {
  std::string utf8;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent>;

class InputQueue {
 public:
  void Push(const PointerEvent& e) { events_.emplace_back(e); }
  void Push(const KeyEvent& e) { events_.emplace_back(e); }
  void Push(TextEvent e) { events_.emplace_back(std::move(e)); }
  void PushPointer(int pointerId, Vector2 position, PointerKind kind) { Push(PointerEvent{pointerId, position, kind}); }
  void PushKey(KeyCode key, KeyAction action) { Push(KeyEvent{key, action}); }
  void PushText(std::string utf8) { Push(TextEvent{std::move(utf8)}); }

  // Everything queued so far, oldest first; the queue is left empty.
  std::vector<InputEvent> TakeAll();
  bool empty() const { return events_.empty(); }
  size_t size() const { return events_.size(); }
  void Clear() { events_.clear(); }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace engine
