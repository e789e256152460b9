/*
 * Holds the display and quality settings in one process-wide record, created with its defaults on
 * first use. The setters only store values, and the getters read them back.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1920;
  int height = 1080;
  bool fullscreen = false;
  int sleepTimeout = SleepTimeout::SystemSetting;
  int targetFrameRate = -1;
  int qualityLevel = 2;
};
ScreenState& S() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullscreen; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  // A refused size leaves the previous width, height and fullscreen flag all unchanged.
  if (width <= 0 || height <= 0) {
    Debug::LogError("[Screen] refused resolution " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  S().width = width;
  S().height = height;
  S().fullscreen = fullscreen;
}

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }
int Screen::targetFrameRate() { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
float Screen::dpi() { return 96.0f; }

// Puts every setting back to its default, the quality level included.
void Screen::Reset() { S() = ScreenState{}; }

int QualitySettings::GetQualityLevel() { return S().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
  // Out-of-range levels go to the nearest end: with three names, 7 becomes 2 and -1 becomes 0, so
  // the level is always a valid index into names().
  S().qualityLevel = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}
const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames{"Low", "Medium", "High"};
  return kNames;
}

}  // namespace engine
