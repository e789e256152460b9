/*
 * Checks an address, builds an argument list for the opener and hands it to the launcher in force.
 * That launcher is one process-wide slot: a function placed there takes the call, and an empty
 * slot falls through to the detached process start.
 */
#include "core/ExternalLink.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/Log.h"
#include "engine/core/Application.h"

namespace {

// A variable that is set but empty counts as no desktop.
bool HasDesktop() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Double fork so the opener is re-parented and never left as a zombie of ours.
bool SpawnDetached(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (engine::Application::isHeadless() || !HasDesktop()) return false;
  // Built before fork: the child only calls async-signal-safe functions and exec.
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which stays alive in this frame until the child has
  // been waited for.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
    // The exit status tells the waiting parent only whether the second fork worked.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR retries instead of reporting failure.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ExternalLink::Launcher& CurrentLauncher() {
  static ExternalLink::Launcher launcher;
  return launcher;
}

}  // namespace

bool ExternalLink::IsAllowed(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  if (!startsWith("https://") && !startsWith("mailto:")) return false;
  // Unsigned bytes keep UTF-8 values above 0x7f from turning negative and failing the control
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool ExternalLink::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Error("[Setup] Link refused: only https and mailto addresses open");
    return false;
  }
  const std::vector<std::string> argv = {"xdg-open", std::string(url)};
  const Launcher& launcher = CurrentLauncher();
  const bool started = launcher ? launcher(argv) : SpawnDetached(argv);
  if (!started) Log::Error("[Setup] Link could not be opened (no desktop session, or the opener failed): " + std::string(url));
  return started;
}

ExternalLink::Launcher ExternalLink::SetLauncher(Launcher launcher) {
  Launcher previous = std::move(CurrentLauncher());
  CurrentLauncher() = std::move(launcher);
  return previous;
}
