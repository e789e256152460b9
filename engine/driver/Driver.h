#pragma once
// The automation driver: reads one JSON command per line, runs frames itself while a command needs them,
// and answers each command with one compact JSON line ({"ok":true,...} or {"ok":false,"error":"..."}).
// Pointer, key and text input go through the one input queue, so a driven tap reaches the UI and the
// game's own touch handling alike.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class AutomationDriver {
 public:
  struct Hooks {
    std::function<void()> step;                                 // one frame; empty: the current engine's Frame()
    std::function<bool(const std::string& file)> screenshot;    // PNG of the last frame; empty: refused
    // The longest a single command may wait (wait, wait_for, drag), as the run's own length cap; longer
    // requests are refused rather than left to hang the run.
    double maxWaitSeconds = 3600.0;
    int64_t maxWaitFrames = 216000;
  };

  // The screen rectangle of a UI object in input coordinates (pixels, origin bottom-left), when it has
  // one: its RectTransform's, unless a resolver is installed (tests).
  using ScreenRectFn = std::function<std::optional<Rect>(const GameObject&)>;
  static void SetScreenRectResolver(ScreenRectFn fn);
  static std::optional<Rect> ScreenRectOf(const GameObject& go);

  AutomationDriver(std::istream& in, std::ostream& out);
  AutomationDriver(std::istream& in, std::ostream& out, Hooks hooks);

  // Answers lines until the input ends, a `quit`, or Application::isQuitting(); then requests the quit.
  // Blank lines are skipped.
  void Run();
  // One command line in, its answer out (no newline).
  std::string Handle(std::string_view line);
  // True after `quit` or the end of the input.
  bool finished() const { return finished_; }

  // Names joined by "/" from a scene root, "*" matching any one name; loaded scenes in load order, then
  // the persistent scene; first match wins. Inactive objects are found too.
  static GameObject* Resolve(std::string_view path);
  static std::string PathOf(const GameObject& go);

 private:
  void Step();
  // Throws the command's error when a wait of `seconds` is past the run's cap.
  void CheckWait(double seconds, const char* key) const;

  std::istream& in_;
  std::ostream& out_;
  Hooks hooks_;
  bool finished_ = false;
};

}  // namespace engine
