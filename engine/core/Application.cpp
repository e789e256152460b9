#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"

namespace engine {
namespace {
bool g_headless = false;
}  // namespace

// The request lives on the engine, so a fresh engine (a test, a restart) starts without it.
void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Application::isQuitting() { return Engine::HasCurrent() && Engine::Current().quitRequested(); }

std::string Application::persistentDataPath() { return Paths::DataDir().string(); }
std::string Application::platform() { return "Linux"; }
std::string Application::version() { return "0.1.0"; }

bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

void Application::RunQuitHook() {
  if (Engine::HasCurrent()) Engine::Current().NotifyApplicationQuit();
  PlayerPrefs::Save();
}

}  // namespace engine
