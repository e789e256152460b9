#pragma once
// Display settings the game reads and writes: the internal render size, sleep timeout, frame-rate cap,
// quality level. Plain process-wide state; the render backend and the window loop read it each frame.
#include <string>
#include <vector>

namespace engine {

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
 public:
  // The render size in pixels. The window keeps its own size; the picture is scaled to fit it.
  static int width();
  static int height();
  // Non-positive sizes are refused (logged) and leave the resolution as it was.
  static void SetResolution(int width, int height, bool fullscreen = false);
  static bool fullScreen();

  static int sleepTimeout();  // seconds, or a SleepTimeout constant
  static void SetSleepTimeout(int value);

  // Frames per second the window loop caps to when > 0; -1 runs uncapped (vsync still limits it).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  static float dpi();

  // Back to the defaults (1920x1080 windowed, system sleep, no cap), quality level included.
  static void Reset();
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  // Clamped to the valid range of names().
  static void SetQualityLevel(int level);
  static const std::vector<std::string>& names();
};

}  // namespace engine
