#pragma once
// Opens web and mail links with the desktop's opener. Only https and mailto addresses pass, and the
// address goes to the opener as one argument of an argument list, never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ExternalLink {
 public:
  // argv[0] is the program; true when it was started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // "https://..." or "mailto:..." with something after the scheme and no spaces or control bytes.
  static bool IsAllowed(std::string_view url);
  // Refused addresses and launch failures are logged ("[Setup] ...") and answer false.
  static bool Open(std::string_view url);
  // Replaces the launcher (tests); an empty one restores the default, which runs xdg-open detached
  // with stdin and stdout on /dev/null (stdout carries the driver's answers), and does nothing in
  // headless runs or without a desktop session. Returns the previous launcher.
  static Launcher SetLauncher(Launcher launcher);
};
