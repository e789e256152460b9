#pragma once
// Process-level facts and the quit request. The run loop polls isQuitting() after each frame; whatever
// ends the run (window close, a signal, the driver, the end of input or of the frame budget) calls
// RunQuitHook() once on the way out.
#include <string>

namespace engine {

class Application {
 public:
  // Asks the loop to stop; the current frame still finishes.
  static void Quit();
  static bool isQuitting();

  // The data folder (prefs, saves, logs).
  static std::string persistentDataPath();
  static std::string platform();
  static std::string version();

  static bool isHeadless();
  static void SetHeadless(bool headless);

  // OnApplicationQuit on every live behaviour (once per engine), then the prefs are saved.
  static void RunQuitHook();
};

}  // namespace engine
