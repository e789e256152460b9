#pragma once
// Frame time. Headless runs use a fixed dt for game time and for real time alike, so unscaled time,
// real time since start-up and the monotonic clock are virtual there and a run is reproducible.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  static double deltaTime();          // scaled, clamped by maximumDeltaTime
  static double unscaledDeltaTime();  // clamped by maximumDeltaTime, not scaled
  static double time();               // sum of deltaTime
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static double timeScale();
  static void SetTimeScale(double scale);  // negative values become 0
  static double maximumDeltaTime();
  static void SetMaximumDeltaTime(double seconds);
};

// Wall clock in Unix seconds (with fraction). Real by default; tests and tools inject their own.
class WallClock {
 public:
  static double UnixSeconds();
  static void SetSource(std::function<double()> source);  // empty restores the real clock
};

// Monotonic real clock used by windowed runs.
double MonotonicSeconds();

}  // namespace engine
