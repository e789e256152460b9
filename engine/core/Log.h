#pragma once
// Engine diagnostics. Lines go to stderr (stdout belongs to the automation driver); a sink can be
// installed to capture them (tests, the game's own logger).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Log(std::string_view msg);
  static void LogWarning(std::string_view msg);
  static void LogError(std::string_view msg);
  static void Write(LogLevel level, std::string_view msg);
  // Replaces the sink; returns the previous one. An empty sink restores stderr output.
  static Sink SetSink(Sink sink);
  // Silences Info lines on stderr (warnings and errors still print).
  static void SetQuiet(bool quiet);
};

}  // namespace engine
